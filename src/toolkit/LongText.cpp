// SPDX-License-Identifier: MIT
#include "LongText.h"

#include "TextBox.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVariant>

namespace orvik {

namespace {

// What a kept box remembers: the whole text, how much of it the box shows before the «…», and
// the box's own text right after it was set.
constexpr char WholeProperty[] = "orvikWholeText";
constexpr char HeadProperty[] = "orvikHeadLength";
constexpr char ShownProperty[] = "orvikShownText";

// The properties live on the box itself, so they go with it. shown must be read back after the box
// is set, because Restored compares it with the box's later text.
void Remember(QWidget *box, const QString &whole, qsizetype head, const QString &shown)
{
    box->setProperty(WholeProperty, whole);
    box->setProperty(HeadProperty, qlonglong(head));
    box->setProperty(ShownProperty, shown);
    box->setToolTip(QCoreApplication::translate("orvik::LongText",
                                                "Показаны первые %1 из %2 знаков текста: "
                                                "остальные стоят за «…» в конце и сохранятся, "
                                                "пока «…» на месте.")
                        .arg(head)
                        .arg(whole.size()));
}

void Forget(QWidget *box)
{
    // A box that kept nothing is left alone, including a tooltip set elsewhere.
    if (!box->property(WholeProperty).isValid())
        return;
    // An invalid QVariant removes a dynamic property, which Restored takes as nothing kept.
    box->setProperty(WholeProperty, QVariant());
    box->setProperty(HeadProperty, QVariant());
    box->setProperty(ShownProperty, QVariant());
    box->setToolTip(QString());
}

// The box's text read back: current is what it holds now (in the form a box reads back),
// raw the same in the form compared with what it held when set.
QString Restored(const QObject *box, const QString &current, const QString &raw, bool modified)
{
    const QVariant whole = box->property(WholeProperty);
    if (!whole.isValid())
        return current;
    // An unmodified box whose text differs from the remembered one was set by other code, so the
    // old rest must not be joined to it.
    if (!modified)
        return raw == box->property(ShownProperty).toString() ? whole.toString() : current;
    const qsizetype mark = current.lastIndexOf(QChar(CutMark));
    if (mark < 0)
        return current;
    const QString text = whole.toString();
    const auto head = qsizetype(box->property(HeadProperty).toLongLong());
    // With the whole text abcdefgh and head 3 the box shows abc…; edited to aXbc…z, mark is 4 and
    // the result is aXbc, defgh and z joined.
    return current.left(mark) + QStringView(text).mid(head) + QStringView(current).mid(mark + 1);
}

} // namespace

QString ElideWords(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList words = text.split(u' ');
    bool elided = false;
    // Splitting keeps empty parts, so doubled blanks survive the join.
    for (QString &word : words) {
        if (metrics.horizontalAdvance(word) > width) {
            word = metrics.elidedText(word, Qt::ElideRight, width);
            elided = true;
        }
    }
    return elided ? words.join(u' ') : text;
}

QString ElideLine(const QString &text, const QFontMetrics &metrics, int width)
{
    return metrics.horizontalAdvance(text) > width ? metrics.elidedText(text, Qt::ElideRight, width)
                                                   : text;
}

void SetKeptText(QLineEdit *box, const QString &text)
{
    if (text.size() <= LongTextCut) {
        // Drops what an earlier long text left, or its rest could be spliced into this one at a
        // «…» of its own.
        Forget(box);
        box->setText(text);
        return;
    }
    const qsizetype head = CutHead(text);
    box->setText(text.left(head) + QChar(CutMark));
    // setText leaves the cursor at the end, which would scroll the start of a long text out of
    // sight.
    box->setCursorPosition(0);
    Remember(box, text, head, box->text());
}

QString KeptText(const QLineEdit *box)
{
    const QString current = box->text();
    return Restored(box, current, current, box->isModified());
}

void SetKeptText(QPlainTextEdit *box, const QString &text)
{
    if (text.size() <= LongTextCut) {
        Forget(box);
        SetBoxText(box, text);
        return;
    }
    const qsizetype head = CutHead(text);
    SetBoxText(box, text.left(head) + QChar(CutMark));
    // Only edits after this point count as changes; a flag left set would make Restored skip the
    // comparison with the remembered text.
    box->document()->setModified(false);
    Remember(box, text, head, box->document()->toRawText());
}

QString KeptText(const QPlainTextEdit *box)
{
    const QTextDocument *document = box->document();
    // The raw text matches the form SetKeptText remembered, while BoxText supplies the result.
    return Restored(box, BoxText(box), document->toRawText(), document->isModified());
}

} // namespace orvik
