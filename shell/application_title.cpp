#include "shell/application_title.h"

#include "shell/shell_texts.h"

namespace {
// The GUI thread's, like the application object it stands beside.
QString& title()
{
    static QString value = kTitleVelmor;
    return value;
}
} // namespace

QString ApplicationTitle()
{
    return title();
}

void SetApplicationTitle(const QString& value)
{
    title() = value;
}
