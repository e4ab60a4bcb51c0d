#pragma once

#include <QString>

namespace orvane::services {

class Shell;

// What a site address the user typed or pasted opens as. Blanks and line breaks around it are
// dropped; "www." followed by a host name (as in "www.163.com/news") gains "http://", as the
// browsers' own address bars take it. Anything else stays as it is: the shell then opens it only
// when it is a web address, so a bare word, "javascript:" or "file:" still opens nothing.
QString typedWebAddress(const QString& typed);

// Hands a typed site address to the default browser in that form.
bool openTypedWebAddress(Shell& shell, const QString& typed);

}  // namespace orvane::services
