#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct _GKeyFile;

namespace orvane::services {

// A desktop entry's groups and keys as GLib keeps them: its parser and writer apply the
// desktop-entry escapes and locale keys exactly as the desktops that read the entries do.
class KeyFile {
public:
    KeyFile();

    // False when the bytes are no key file.
    bool load(const QByteArray& bytes);
    // The file's bytes, read whole when it is a regular file (or a link to one) of at most
    // maxBytes; false otherwise or when the bytes are no key file.
    bool loadFile(const QString& file, qint64 maxBytes);
    QByteArray data() const;

    bool hasGroup(const char* group) const;
    bool hasKey(const char* group, const char* key) const;
    // The value with its escapes undone; empty when the key is missing.
    QString string(const char* group, const char* key) const;
    // The value for the locale ("zh_CN", then "zh"), else the untranslated one.
    QString localeString(const char* group, const char* key, const char* locale) const;
    bool boolean(const char* group, const char* key) const;
    // Stores the value with the entry's escapes, every tab and the blanks at its end among them, so
    // that it reads back whole.
    void setString(const char* group, const char* key, const QString& value);

private:
    struct Free {
        void operator()(_GKeyFile* keys) const;
    };
    std::unique_ptr<_GKeyFile, Free> keys_;
};

}  // namespace orvane::services
