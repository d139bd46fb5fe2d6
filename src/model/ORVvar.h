// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace orvik {

// One variable: a name and up to three value texts (an empty text is an empty slot). Value
// texts are meant to be written as a two-character weight, a point and a name ("05.да").
class ORVvar
{
public:
    // The weight of a value text written as "NN.name": -1 when the third character is not a
    // point, otherwise the first two characters as a number, rounded half to even.
    qint16 VarGetValue(const QString &InputLine) const;

    quint8 VAR_selected() const { return m_VAR_selected; }
    void setVAR_selected(quint8 vData) { m_VAR_selected = vData; }

    const QString &VarName() const { return m_VarName; }
    void setVarName(const QString &vData) { m_VarName = vData; }
    void setVarName(QString &&vData) { m_VarName = std::move(vData); }

    const QString &var3() const { return m_var3; }
    void setvar3(const QString &vData) { m_var3 = vData; }
    void setvar3(QString &&vData) { m_var3 = std::move(vData); }

    const QString &var2() const { return m_var2; }
    void setvar2(const QString &vData) { m_var2 = vData; }
    void setvar2(QString &&vData) { m_var2 = std::move(vData); }

    const QString &var1() const { return m_var1; }
    void setvar1(const QString &vData) { m_var1 = vData; }
    void setvar1(QString &&vData) { m_var1 = std::move(vData); }

    // Value text of slot 1, 2 or 3.
    const QString &value(int slot) const;

    friend bool operator==(const ORVvar &, const ORVvar &) = default;

private:
    QString m_var1;
    QString m_var2;
    QString m_var3;
    QString m_VarName;
    quint8 m_VAR_selected = 0;
};

} // namespace orvik
