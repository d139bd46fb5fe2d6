// SPDX-License-Identifier: MIT
#include "ServiceLook.h"

#include "model/ES.h"
#include "session/FileWrite.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/Prompts.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace orvik {

// Builds the common parts of a fixed-size window and prepares what it shows and where it saves.
// Sizes come in twips and become pixels through a TwipsPerPixel scale, which the window function
// measures itself and the others are handed. A save goes from ProposedPath through the file dialog
// to ConfirmSaveTarget, where an empty path means that nothing is to be written. ShownCopy and
// TextLength walk the same texts of the knowledge base, one to shorten them for display, the other
// to add up their lengths.
void MakeServiceWindow(QWidget *window, const QString &name, const QString &title, float widthTwips,
                       float heightTwips)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setWindowIcon(ProgramIcon());
    window->setFont(DesignFont(u"MS Sans Serif"_s, 8.25));
    const TwipsPerPixel scale = ScreenTwips(window);
    MakeFixedWindow(window,
                    QSize(TwipsToPixelsX(widthTwips, scale), TwipsToPixelsY(heightTwips, scale)));
    // The palette is changed in a copy and set back, so the window's other colours stay as they
    // were.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, LightGrey);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    CloseOnEscape(window);
}

QPushButton *MakeServiceButton(QWidget *parent, const QString &name, const QString &caption,
                               float left, float top, float width, float height,
                               TwipsPerPixel scale)
{
    auto *button = MakeControl<QPushButton>(parent, name, left, top, width, height, scale);
    button->setText(caption);
    PressOnEnter(button);
    return button;
}

QPushButton *MakeCloseBar(QWidget *window, float left, float top, float width, float height,
                          TwipsPerPixel scale)
{
    QPushButton *bar = MakeServiceButton(window, u"btn_fin"_s,
                                         QCoreApplication::translate("ServiceLook", "Закрыть"),
                                         left, top, width, height, scale);
    MakeRedFace(bar);
    // Connected to QWidget::close, so the bar goes through the window's close event just as the
    // title bar's button does.
    QObject::connect(bar, &QPushButton::clicked, window, &QWidget::close);
    return bar;
}

void MakeServiceView(QAbstractItemView *view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always on, so that the width left for the columns does not change with the number of rows;
    // SetColumns subtracts the bar's width on that ground.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setTextElideMode(Qt::ElideRight);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Steps of one row: the view need not measure every row to set its scroll bar.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void LeaveByTab(QAbstractItemView *view)
{
    view->setTabKeyNavigation(false);
}

void SetColumns(QAbstractItemView *view, QHeaderView *header, std::initializer_list<float> twips,
                TwipsPerPixel scale)
{
    // The last column is sized by hand below, so the header's own stretching has to be off.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // What the columns can share. In a view 400 pixels wide with a frame of 1 and a scroll bar of
    // 17, 381 are left; given columns of 100 and 81 then leave 200 for the last. The view needs
    // its final width before this call, as nothing here follows a later resize.
    int left = view->width() - 2 * view->frameWidth()
        - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    int column = 0;
    for (const float width : twips) {
        const int pixels = TwipsToPixelsX(width, scale);
        header->resizeSection(column++, pixels);
        left -= pixels;
    }
    // column now equals the number of widths given, so the header must have one section more than
    // twips lists. The last column gets at least 20 pixels, even when the given ones use up the
    // view.
    header->resizeSection(column, std::max(left, 20));
}

QString ChooseSaveTarget(Prompts &prompts, QWidget *parent, const ES &es, const QString &suffix,
                         const QString &filter, const QString &refusal)
{
    const QString path = prompts.chooseSaveFile(parent, ProposedPath(es, suffix), filter);
    if (path.isEmpty())
        return {};
    return ConfirmSaveTarget(prompts, parent, es, path, refusal);
}

QString ConfirmSaveTarget(Prompts &prompts, QWidget *parent, const ES &es, const QString &path,
                          const QString &refusal)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Tested before the question about replacing, so the user is never asked whether to overwrite
    // the session file. An empty SessionPath means there is no such file to protect.
    if (!es.SessionPath.isEmpty() && SameFile(path, es.SessionPath)) {
        prompts.showError(parent, refusal.arg(shown), {});
        return {};
    }
    // The question is asked only when something exists at the path; a new name is accepted without
    // one.
    if (QFileInfo::exists(path)
        && !prompts.askYesNo(
            parent,
            QCoreApplication::translate("ServiceLook", "Файл «%1» уже есть. Заменить его?")
                .arg(shown),
            {}))
        return {};
    return path;
}

std::shared_ptr<const ES> ShownCopy(const ES &es)
{
    // A first pass only looks, and stops at the first long text, so that a knowledge base without
    // one is never copied. Positions in both lists run from 1 to count().
    bool cut = IsLong(es.SessionName);
    for (qsizetype p = 1; p <= es.VarList.count() && !cut; ++p) {
        const ORVvar &var = es.VarList.at(p);
        cut = IsLong(var.VarName()) || IsLong(var.var1()) || IsLong(var.var2())
            || IsLong(var.var3());
    }
    for (qsizetype p = 1; p <= es.RuleList.count() && !cut; ++p) {
        const ORVrule &rule = es.RuleList.at(p);
        cut = IsLong(rule.RuleName()) || IsLong(rule.RuleCondition())
            || IsLong(rule.RuleExplanation()) || IsLong(rule.RuleParent());
    }
    if (!cut)
        return {};
    // A text that needs no cut comes back shared: the copy costs a count per text.
    auto copy = std::make_shared<ES>(es);
    // Every text goes through CutLong, not just the one that ended the search; the changes land in
    // the copy and es stays as it is.
    ES &shown = *copy;
    shown.SessionName = CutLong(shown.SessionName);
    for (ORVvar &var : shown.VarList) {
        var.setVarName(CutLong(var.VarName()));
        var.setvar1(CutLong(var.var1()));
        var.setvar2(CutLong(var.var2()));
        var.setvar3(CutLong(var.var3()));
    }
    for (ORVrule &rule : shown.RuleList) {
        rule.setRuleName(CutLong(rule.RuleName()));
        rule.setRuleCondition(CutLong(rule.RuleCondition()));
        rule.setRuleExplanation(CutLong(rule.RuleExplanation()));
        rule.setRuleParent(CutLong(rule.RuleParent()));
    }
    return copy;
}

qsizetype TextLength(const ES &es)
{
    // QString::size counts UTF-16 units, so a character outside the basic plane adds 2.
    qsizetype length = es.SessionName.size();
    for (const ORVvar &var : es.VarList)
        length += var.VarName().size() + var.var1().size() + var.var2().size() + var.var3().size();
    for (const ORVrule &rule : es.RuleList) {
        length += rule.RuleName().size() + rule.RuleCondition().size()
            + rule.RuleExplanation().size() + rule.RuleParent().size();
    }
    return length;
}

QString ProposedPath(const ES &es, const QString &suffix)
{
    if (es.SessionPath.isEmpty()) {
        //: the proposed file name of an unnamed expert system's table or explanation
        return QDir::home().filePath((es.SessionName.isEmpty()
                                          ? QCoreApplication::translate("ServiceLook", "ЭС")
                                          : es.SessionName)
                                     + suffix);
    }
    const QFileInfo session(es.SessionPath);
    // completeBaseName drops only what follows the last dot: "car.v2.exs" gives "car.v2" and then
    // the suffix. The path is only composed here; whether such a file exists is left to
    // ConfirmSaveTarget.
    return session.dir().filePath(session.completeBaseName() + suffix);
}

} // namespace orvik
