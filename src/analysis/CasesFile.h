// SPDX-License-Identifier: MIT
#pragma once

// The cases file: its two syntaxes (a text of "поле: значение" lines, or JSON), read and
// written back. Running the cases and telling how they differ is TestCases.h's.

#include "model/ES.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <optional>

namespace orvik {

// One test case: the answers of a consultation and what it is expected to give. A field left
// out is not checked.
struct TestCase
{
    QString name;
    QList<qint16> answers; // for positions 1, 2, …; 0 unanswered, 1 to 3 the option chosen
    std::optional<QString> value; // the goal value's text, in CaseValueText's form
    std::optional<QString> comment; // the goal comment without its padding
    std::optional<QStringList> explanations; // the listed explanations, in order
    qint64 line = 0; // where the case begins in a text file; 0 in a JSON file
};

enum class CasesFormat { Text, Json };

namespace cases {
struct Source;
}

// The cases of a cases file. The file is held once, as its decoded text or its JSON bytes, and
// each case as where it stands there; a case is read again from its place when asked for, so a
// file of a million cases takes a few times its size instead of the many small texts of its
// cases.
class CaseList
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TestCase;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = TestCase;

        Iterator() = default;
        Iterator(const CaseList *list, qsizetype index)
            : m_list(list)
            , m_index(index)
        { }

        TestCase operator*() const { return m_list->at(m_index); }
        Iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(const Iterator &a, const Iterator &b)
        {
            return a.m_index == b.m_index;
        }

    private:
        const CaseList *m_list = nullptr;
        qsizetype m_index = 0;
    };

    CaseList() = default;
    explicit CaseList(std::shared_ptr<const cases::Source> source);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    TestCase at(qsizetype i) const;
    TestCase front() const { return at(0); }
    TestCase back() const { return at(size() - 1); }
    Iterator begin() const { return { this, 0 }; }
    Iterator end() const { return { this, size() }; }

    // Where the cases stand, for the cases file's own readers and writers; none when empty.
    const cases::Source *source() const { return m_source.get(); }

private:
    std::shared_ptr<const cases::Source> m_source;
};

// A cases file as read, with what --record needs to write it back in its own shape.
struct CasesFile
{
    CasesFormat format = CasesFormat::Text;
    CaseList cases;
    // Whether the file had a byte-order mark, and (text files) CR LF line ends.
    bool byteOrderMark = false;
    bool crlf = false;
};

// The outcome of reading a cases file: the file, or why it cannot be used.
struct CasesLoad
{
    bool ok = false;
    QString error; // one line for the user, naming the file and, where known, the line
    qint64 line = 0; // 1-based line of the fault; 0 when no line applies
    CasesFile file;
};

// Parses a cases file of at most MaxReadFileSize bytes (all that ReadCases reads). A file whose
// first character other than blanks and line ends is "{" is JSON, every other one the text
// format. fileName only names the file in messages.
CasesLoad ParseCases(const QByteArray &bytes, const QString &fileName);
CasesLoad ReadCases(const QString &path);

// What one consultation gave, in the fields a case can expect.
struct CaseResult
{
    QString value;
    QString comment;
    QStringList explanations;
    QString error; // when the consultation could not be run; the fields are empty then
};

// Writes a cases file anew with every case's expected fields replaced by its result, in the
// file's own format. The results come one at a time, in the order of the cases, so that only the
// new file is held besides the old one.
class CasesRecorder
{
public:
    explicit CasesRecorder(const CasesFile &file);
    ~CasesRecorder();
    CasesRecorder(const CasesRecorder &) = delete;
    CasesRecorder &operator=(const CasesRecorder &) = delete;

    // The result of the next case.
    void add(const CaseResult &result);
    // The new file, once every case has its result.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The cases file with one more case at its end, in the file's own format: a text file keeps all
// its lines and gets the case's lines behind them, after an empty line; a JSON file is written
// anew, every case with the fields it has. A file read from nothing (no lines, no cases) becomes
// a text file of the one case.
QByteArray AppendCase(const CasesFile &file, const TestCase &testCase);

// A goal value's text as a cases file holds it: NumToText's text without the sign blank and
// with a zero before a leading point (" .75" gives "0.75", "-.25" gives "-0.25").
QString CaseValueText(float value);

// A text as reports show it: between « and », with line ends, tabs, other control characters
// and backslashes written as escapes, so that one text stays on one line.
QString ShownText(const QString &text);

} // namespace orvik
