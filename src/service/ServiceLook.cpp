// SPDX-License-Identifier: MIT
#include "ServiceLook.h"

#include "model/ES.h"
#include "session/FileWrite.h"
#include "toolkit/Controls.h"
#include "toolkit/Look.h"
#include "toolkit/Prompts.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace orvik {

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
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, LightGrey);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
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
    QPushButton *bar
        = MakeServiceButton(window, u"btn_fin"_s, u"Закрыть"_s, left, top, width, height, scale);
    MakeRedFace(bar);
    QObject::connect(bar, &QPushButton::clicked, window, &QWidget::close);
    return bar;
}

void MakeServiceView(QAbstractItemView *view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setTextElideMode(Qt::ElideRight);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Steps of one row: the view need not measure every row to set its scroll bar.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void SetColumns(QAbstractItemView *view, QHeaderView *header, std::initializer_list<float> twips,
                TwipsPerPixel scale)
{
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    int left = view->width() - 2 * view->frameWidth()
        - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    int column = 0;
    for (const float width : twips) {
        const int pixels = TwipsToPixelsX(width, scale);
        header->resizeSection(column++, pixels);
        left -= pixels;
    }
    header->resizeSection(column, std::max(left, 20));
}

QString ChooseSaveTarget(Prompts &prompts, QWidget *parent, const ES &es, const QString &suffix,
                         const QString &filter, const QString &refusal)
{
    QString path = prompts.chooseSaveFile(parent, ProposedPath(es, suffix), filter);
    if (path.isEmpty())
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (!es.SessionPath.isEmpty() && SameFile(path, es.SessionPath)) {
        prompts.showError(parent, refusal.arg(shown), {});
        return {};
    }
    if (QFileInfo::exists(path)
        && !prompts.askYesNo(parent, u"Файл «%1» уже есть. Заменить его?"_s.arg(shown), {}))
        return {};
    return path;
}

QString ProposedPath(const ES &es, const QString &suffix)
{
    if (es.SessionPath.isEmpty()) {
        return QDir::home().filePath((es.SessionName.isEmpty() ? u"ЭС"_s : es.SessionName)
                                     + suffix);
    }
    const QFileInfo session(es.SessionPath);
    return session.dir().filePath(session.completeBaseName() + suffix);
}

} // namespace orvik
