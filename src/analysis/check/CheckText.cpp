// SPDX-License-Identifier: MIT
#include "CheckText.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace orvik {

// Builds the phrases by which findings point at a place in a knowledge base. TextFields enumerates
// pairs of field and index, and InField turns such a pair into words, going through RuleOf or
// VarOf, which put the name through Quoted. Variable and rule positions count from 1, and an index
// must lie within its list.
QString Quoted(QStringView text)
{
    constexpr qsizetype Longest = 40;
    // The cut comes before line breaks are replaced, so it can split a CR LF pair at the 40th
    // character; the lone CR left over becomes a space in the second replacement.
    QString shown = text.left(Longest).toString();
    shown.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    if (text.size() > Longest)
        shown.append(u'…');
    //: A text of the knowledge base quoted inside a finding's message.
    return QCoreApplication::translate("Check", "«%1»").arg(shown);
}

QString Capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString RuleOf(const ES &es, qsizetype rule)
{
    const QString &name = es.RuleList.at(rule).RuleName();
    return name.isEmpty() ? QCoreApplication::translate("Check", "правила %1 (без имени)").arg(rule)
                          : QCoreApplication::translate("Check", "правила ") + Quoted(name);
}

QString VarOf(const ES &es, qsizetype variable)
{
    const QString &name = es.VarList.at(variable).VarName();
    return name.isEmpty()
        ? QCoreApplication::translate("Check", "переменной %1 (без имени)").arg(variable)
        : QCoreApplication::translate("Check", "переменной ") + Quoted(name);
}

QList<FieldPlace> TextFields(const ES &es)
{
    using Owner = SessionFieldInfo::Owner;
    // The owner's numeric value is the array index, so owners must stay within 0 to 2.
    QList<SessionField> owned[3]; // by owner, in record order
    for (int f = 0; f < SessionTextFields; ++f)
        owned[int(FieldInfo(SessionField(f)).owner)].append(SessionField(f));
    QList<FieldPlace> places;
    for (const SessionField field : owned[int(Owner::File)])
        places.append({ field, 0 });
    // Fields are grouped per variable: with two variables, the fields of the first all precede
    // those of the second.
    for (qsizetype v = 1; v <= es.VarList.count(); ++v) {
        for (const SessionField field : owned[int(Owner::Variable)])
            places.append({ field, v });
    }
    for (qsizetype p = 1; p <= es.RuleList.count(); ++p) {
        for (const SessionField field : owned[int(Owner::Rule)])
            places.append({ field, p });
    }
    return places;
}

QString InField(const ES &es, SessionField field, qsizetype index)
{
    const SessionFieldInfo &info = FieldInfo(field);
    const QString position = QString::number(index);
    QString inside = QCoreApplication::translate("SessionFile", info.inside);
    switch (info.owner) {
    case SessionFieldInfo::Owner::File:
        return inside;
    case SessionFieldInfo::Owner::Variable:
        // With ownName set and index 2 the phrase ends in a plain 2.
        return inside + u' ' + (info.ownName ? position : VarOf(es, index));
    case SessionFieldInfo::Owner::Rule:
        return inside + u' ' + (info.ownName ? position : RuleOf(es, index));
    }
    return {};
}

} // namespace orvik
