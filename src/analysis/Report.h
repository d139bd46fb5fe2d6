// SPDX-License-Identifier: MIT
#pragma once

// A report to hand in or print: the knowledge base, its goal tree and one consultation with the
// explanation of every rule, as one HTML document.

#include "model/ES.h"

#include <QString>

namespace orvik {

// The report of es with the answers es holds. The consultation is run on a copy; es is read
// only. The document is UTF-8 HTML that Qt's text document can lay out as well (a PDF is made
// from it). Its tags are closed as XML wants them, so a tool can read it back.
QString ReportHtml(const ES &es);

} // namespace orvik
