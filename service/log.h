#pragma once

#include <QString>

// One line on standard error, stamped with the local time; the run command keeps it.
void logLine(const QString& text);
