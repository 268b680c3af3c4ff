/*
 * Turns each event into its line of text and prints it at once.
 */
#include "platform/backends/web/ConsolePublisherLog.h"

#include <emscripten/console.h>

#include "platform/services/PublisherEventFile.h"

void ConsolePublisherLog::Record(const PublisherEvent& event) { emscripten_console_log(PublisherEventLine(event).c_str()); }
