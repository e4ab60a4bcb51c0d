#pragma once

#include "links/FixedLinkList.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SharedListFrame.h"

#include <QAbstractButton>
#include <QString>
#include <array>
#include <span>

namespace orvane::web {

using core::styleFramedList;

// Builds one list per catalogue into the panel, hidden, and binds it: its selection to the
// owner's selection handler and its button to the owner's show handler of the same position.
template <typename Owner, std::size_t N>
std::array<FixedLinkList*, N> buildCatalogueLists(core::MainWindow& window, QWidget* panel,
                                                  std::span<const FixedCatalogue> catalogues, Owner* owner,
                                                  const std::array<void (Owner::*)(), N>& showHandlers,
                                                  const std::array<void (Owner::*)(), N>& selectionHandlers) {
    std::array<FixedLinkList*, N> lists{};
    for (std::size_t i = 0; i < N; ++i) {
        auto* list = new FixedLinkList(panel, QString::fromUtf8(catalogues[i].list), catalogues[i].rows);
        styleFramedList(list);
        QObject::connect(list, &QListWidget::itemSelectionChanged, owner, selectionHandlers[i]);
        QObject::connect(window.button(catalogues[i].button), &QAbstractButton::clicked, owner, showHandlers[i]);
        lists[i] = list;
    }
    return lists;
}

}  // namespace orvane::web
