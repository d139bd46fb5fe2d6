// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

namespace orvik {

// The example of a car ready for a trip, made for the windows' tests: three variables; «Запуск»
// is listed under «Питание», «Колёса» on its own, «Чужое» never, since no rule bears its
// parent's name.
inline void FillCarBase(ES &es)
{
    using namespace Qt::StringLiterals;
    es.SessionName = u"Машина"_s;
    AddVar(es.VarList, u"аккумулятор"_s, u"01.заряжен"_s, u"02.слабый"_s, u"03.сел"_s);
    AddVar(es.VarList, u"топливо"_s, u"01.полный бак"_s, u"02.четверть бака"_s, u"03.на нуле"_s);
    AddVar(es.VarList, u"шины"_s, u"01.в норме"_s, u"02.изношены"_s, u"03.спущены"_s);
    AddRule(es.RuleList, u"Питание"_s, u"(аккумулятор)  =  (заряжен)  [0.5]"_s, u"Заряжен"_s,
            u"нет"_s);
    AddRule(es.RuleList, u"Запуск"_s, u"(топливо)  <>  (на нуле)  [0.5]"_s, u"Заведётся"_s,
            u"Питание"_s);
    AddRule(es.RuleList, u"Топливо"_s, u"(топливо)  =  (на нуле)  [-1]"_s, u"Бак пуст"_s, u"нет"_s);
    AddRule(es.RuleList, u"Колёса"_s, u"(шины)  =  (спущены)  [-1]"_s, u"Подкачайте"_s, u"нет"_s);
    AddRule(es.RuleList, u"Чужое"_s, u"(шины)  =  (в норме)  [1]"_s, u"Никогда"_s, u"Кузов"_s);
    es.GoalPlus.assign(u"Можно ехать"_s);
    es.GoalZero.assign(u"Проверьте"_s);
    es.GoalMinus.assign(u"Нельзя"_s);
}

} // namespace orvik
