// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace runtime {

// Upper-casing as the forms know it: a to z become capitals, every other character
// (accented letters included) stays as it is.
QString upperCase(QStringView text);

// How many characters (Unicode code points) `text` holds: a surrogate pair is one.
qsizetype characterCount(QStringView text);

// A number in its shortest decimal form: "54", "0", "-3", "2.5".
QString numberText(float value);

} // namespace runtime
