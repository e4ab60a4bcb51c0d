#pragma once

#include <QString>

namespace orvane::ini {

// Settings files in the Windows profile-file dialect: GBK text with CR LF line ends,
// section and key names compared without regard to Latin case, no default on reading
// (anything missing reads as the empty text).
QString readValue(const QString& file, const QString& section, const QString& key);

// Creates file, section and key as needed; the old content is replaced atomically so a crash
// leaves the old or the new file, never a torn one. Fails when the file's folder is missing.
bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value);

}  // namespace orvane::ini
