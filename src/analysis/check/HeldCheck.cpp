// SPDX-License-Identifier: MIT
#include "CheckParts.h"

#include "session/FileRead.h"

#include <QFileInfo>

namespace orvik {

// Checks the knowledge base held in memory and decides which line numbers its findings carry. The
// session file's own lines serve only when the file reads, parses and equals the held content;
// otherwise the lines come from serializing that content and parsing it back.
bool SameRecords(const ES &es, const KnowledgeBase &read)
{
    return static_cast<const KnowledgeBase &>(es) == read;
}

SessionLines SavedLines(const ES &es)
{
    KnowledgeBase content;
    SessionLines lines;
    // The writer's bytes always read back; only the texts it had to change differ, never where
    // a record begins.
    ParseSession(SessionBytes(es), QString(), content, &lines);
    return lines;
}

HeldCheck CheckHeldKnowledgeBase(const ES &es, bool tryFile, const CheckOptions &options)
{
    HeldCheck held;
    if (tryFile && !es.SessionPath.isEmpty()) {
        const FileRead file = ReadWholeFile(es.SessionPath);
        KnowledgeBase content;
        if (file.ok() && ParseSession(file.bytes, QFileInfo(es.SessionPath).fileName(), content).ok
            && SameRecords(es, content)) {
            // Checks the same bytes that were just compared, without a second read, so the lines
            // belong to that content.
            FileCheck checked
                = CheckSessionBytes(file.bytes, QFileInfo(es.SessionPath).fileName(), options);
            if (checked.readable) {
                held.check = std::move(checked.check);
                held.lines = CheckedLines::File;
                return held;
            }
        }
    }
    // An empty path, a failed read or parse, and differing records all end here.
    held.check = CheckKnowledgeBase(es, SavedLines(es), options);
    held.lines = CheckedLines::AsSaved;
    return held;
}

} // namespace orvik
