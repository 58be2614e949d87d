#pragma once

// tvfm.exe's one option, --version, as on Linux: true when the command line asks for it, once
// the answer has gone to the standard output, or to the console of the program that started
// tvfm.exe (a window program has none of its own). Started without a console, there is
// nowhere to answer.
bool AnswerVersionOption();
