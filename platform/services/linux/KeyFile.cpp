/*
 * Wraps a GLib key file, owned through a unique_ptr whose deleter frees it, and converts between
 * its UTF-8 C strings and Qt texts. Loading replaces the held key file with a new one before
 * parsing. setString stores the value through GLib, then rewrites the stored text wherever GLib
 * left tabs or trailing blanks unescaped.
 */
#include "services/linux/KeyFile.h"

#include "files/WholeFile.h"

#include <glib.h>

namespace orvane::services {

namespace {

// Takes ownership of a string GLib allocated: copies it, then frees it. A null pointer, as a
// missing key gives, becomes an empty text.
QString takeString(gchar* value) {
    const QString text = QString::fromUtf8(value);
    g_free(value);
    return text;
}

}  // namespace

void KeyFile::Free::operator()(_GKeyFile* keys) const { g_key_file_free(keys); }

KeyFile::KeyFile() : keys_(g_key_file_new()) {}

bool KeyFile::load(const QByteArray& bytes) {
    // A fresh key file each time, so the groups of an earlier load never mix into the new one.
    keys_.reset(g_key_file_new());
    return g_key_file_load_from_data(keys_.get(), bytes.constData(), gsize(bytes.size()), G_KEY_FILE_KEEP_TRANSLATIONS,
                                     nullptr);
}

bool KeyFile::loadFile(const QString& file, qint64 maxBytes) {
    const files::WholeFile whole = files::readWholeFile(file, maxBytes);
    return whole.state == files::WholeFile::State::Read && load(whole.bytes);
}

QByteArray KeyFile::data() const {
    gsize length = 0;
    gchar* text = g_key_file_to_data(keys_.get(), &length, nullptr);
    const QByteArray bytes(text, qsizetype(length));
    g_free(text);
    return bytes;
}

bool KeyFile::hasGroup(const char* group) const { return g_key_file_has_group(keys_.get(), group); }

bool KeyFile::hasKey(const char* group, const char* key) const {
    return g_key_file_has_key(keys_.get(), group, key, nullptr);
}

QString KeyFile::string(const char* group, const char* key) const {
    return takeString(g_key_file_get_string(keys_.get(), group, key, nullptr));
}

QString KeyFile::localeString(const char* group, const char* key, const char* locale) const {
    const QString translated = takeString(g_key_file_get_locale_string(keys_.get(), group, key, locale, nullptr));
    // An empty translation also falls back to the untranslated value.
    return translated.isEmpty() ? string(group, key) : translated;
}

bool KeyFile::boolean(const char* group, const char* key) const {
    return g_key_file_get_boolean(keys_.get(), group, key, nullptr);
}

void KeyFile::setString(const char* group, const char* key, const QString& value) {
    g_key_file_set_string(keys_.get(), group, key, value.toUtf8().constData());
    // GLib escapes a blank or tab at the start only, and an entry takes no raw control character;
    // blanks at the end are taken off by every reader unless escaped (a folder whose name ends in one).
    gchar* raw = g_key_file_get_value(keys_.get(), group, key, nullptr);
    QByteArray escaped(raw);
    g_free(raw);
    // For the value a, tab, b followed by two blanks, the stored text becomes a\tb\s\s: the blanks
    // are counted, cut off and written back as escapes.
    qsizetype trailing = 0;
    while (trailing < escaped.size() && escaped[escaped.size() - 1 - trailing] == ' ') ++trailing;
    // A value with no tab and no trailing blank keeps GLib's own escaping as it is.
    if (!escaped.contains('\t') && trailing == 0) return;
    escaped.chop(trailing);
    escaped.replace('\t', "\\t");
    for (qsizetype i = 0; i < trailing; ++i) escaped += "\\s";
    g_key_file_set_value(keys_.get(), group, key, escaped.constData());
}

}  // namespace orvane::services
