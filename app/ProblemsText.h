#pragma once

#include "ImportRun.h"

#include <QString>

// The "Import problems" alert's text in the user's language, sentence for sentence what the
// core words in English for the command line; empty when the run had none. logPath is named
// when statements were rejected or the log failed.
QString problemsText(const RunProblems& problems, const QString& logPath);
