// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorState.h"
#include "model/ES.h"

#include <QWidget>

namespace orvik {

class Prompts;

// The knowledge-base editor. Every closing writes the whole knowledge base to the session file
// and then tells the main window, which enables the Consult command.
class EditCB : public QWidget
{
    Q_OBJECT
public:
    EditCB(ES &es, EditorState &state, Prompts &prompts, QWidget *parent = nullptr);

signals:
    // Sent at every closing, after the session file was written; saved is false when it could
    // not be (the user was told why, and the knowledge base is still the one in memory).
    void closed(bool saved);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ES &m_es;
    EditorState &m_state;
    Prompts &m_prompts;
};

} // namespace orvik
