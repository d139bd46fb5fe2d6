// SPDX-License-Identifier: MIT
#include "EditCB.h"

#include "session/SessionFile.h"
#include "toolkit/Look.h"
#include "toolkit/Prompts.h"
#include "toolkit/Twips.h"

#include <QCloseEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace orvik {

// For now the window only carries the session through its closing: what it holds is written
// back, so a new session's empty file becomes a complete one.
EditCB::EditCB(ES &es, EditorState &state, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
    , m_state(state)
    , m_prompts(prompts)
{
    setObjectName(u"EditCB"_s);
    setWindowTitle(u"Редактировать экспертную систему."_s);
    const TwipsPerPixel scale = ScreenTwips(this);
    FillBackground(this, Silver);
    resize(TwipsToPixelsX(7965, scale), TwipsToPixelsY(9285, scale));
    auto *note = new QLabel(u"Редактор базы знаний появится в следующей версии программы. "
                            u"При закрытии окна база знаний сохраняется в файл сессии."_s,
                            this);
    note->setWordWrap(true);
    note->setGeometry(rect().adjusted(16, 16, -16, -16));
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void EditCB::closeEvent(QCloseEvent *event)
{
    const SaveReport report = SaveSession(m_es, m_es.SessionPath);
    if (!report.ok)
        m_prompts.showError(this, report.error, {});
    event->accept();
    emit closed(report.ok);
}

} // namespace orvik
