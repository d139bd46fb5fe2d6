// SPDX-License-Identifier: MIT
#pragma once

// A report to hand in or print: the knowledge base, its goal tree and one consultation with the
// explanation of every rule, as one HTML document.

#include "model/ES.h"

#include <QString>

#include <functional>

namespace orvik {

// Told how far a long piece of work has come (0 to 1); answers false to stop it.
using WorkWatch = std::function<bool(double done)>;

// The report of es with the answers es holds. The consultation is run on a copy; es is read
// only. The document is UTF-8 HTML that Qt's text document can lay out as well (a PDF is made
// from it). Its tags are closed as XML wants them, so a tool can read it back. Texts are cut as
// the windows cut them (CutLong), and a line at the top says so when one was. The records are
// paragraphs, not rows of tables: a text document lays out a table row about twenty times
// slower than a paragraph, which at 32766 rules is minutes. Empty when watch stopped it.
QString ReportHtml(const ES &es, const WorkWatch &watch = {});

} // namespace orvik
