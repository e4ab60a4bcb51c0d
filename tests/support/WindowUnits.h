#pragma once

#include "mainwindow/MainWindow.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace orvane::tests {

// A part of the main window by its object name, as the end-to-end scripts and the layout tables
// name it: the parts still waiting are built first, and windows of their own (a records window
// has parts of the same names) are not searched.
template <typename T = QWidget>
T* unitOf(core::MainWindow& window, const QString& name) {
    window.buildDeferredParts();
    std::vector<QObject*> pending{&window};
    while (!pending.empty()) {
        QObject* parent = pending.back();
        pending.pop_back();
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && widget->isWindow()) continue;
            if (widget && widget->objectName() == name) return qobject_cast<T*>(widget);
            pending.push_back(child);
        }
    }
    return nullptr;
}

template <typename T = QWidget>
T* unitOf(core::MainWindow& window, const char* name) {
    return unitOf<T>(window, QString::fromUtf8(name));
}

}  // namespace orvane::tests
