#include "music/MusicPluginLoader.h"

#include <QJsonObject>
#include <QPluginLoader>

namespace orvane::web {

MusicWindowPlugin* loadMusicWindowPlugin(const QString& file, QString* error) {
    const auto fail = [error](const QString& reason) -> MusicWindowPlugin* {
        if (error) *error = reason;
        return nullptr;
    };
    QPluginLoader loader(file);
    // Every symbol is bound at load: a plugin that needs what this program does not have fails to
    // load instead of failing at its first call.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const QString iid = loader.metaData().value(QStringLiteral("IID")).toString();
    if (iid.isEmpty()) return fail(QStringLiteral("%1 is no plugin: %2").arg(file, loader.errorString()));
    if (iid != QLatin1String(ORVANE_MUSIC_WINDOW_PLUGIN_IID))
        return fail(QStringLiteral("%1 is a plugin for %2, not %3")
                        .arg(file, iid, QLatin1String(ORVANE_MUSIC_WINDOW_PLUGIN_IID)));
    auto* plugin = qobject_cast<MusicWindowPlugin*>(loader.instance());
    if (!plugin) return fail(QStringLiteral("%1 cannot be loaded: %2").arg(file, loader.errorString()));
    return plugin;
}

}  // namespace orvane::web
