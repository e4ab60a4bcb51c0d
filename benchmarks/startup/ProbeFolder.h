#pragma once

#include <QByteArray>
#include <QString>

namespace orvane::benchmarks {

// Lays out folder as the real program's folder for a probe of it: the shipped stores, an
// administrator password that the probe finds in ORVANE_PROBE_PASSWORD, the probe itself as
// "Orvane", and a home of its own (without a desktop) for the children. settings are added to
// orvane.conf. Returns the probe's path.
QString layOutProbeFolder(const QString& folder, const QString& probe, const QByteArray& settings = {});

}  // namespace orvane::benchmarks
