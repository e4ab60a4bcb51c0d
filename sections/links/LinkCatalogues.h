#pragma once

#include "links/FixedLinkList.h"

#include <span>

namespace orvane::web {

// The four catalogues: 网上购物, 常用工具, 安全工具, 我的邮箱.
std::span<const FixedCatalogue> linkCatalogues();

}  // namespace orvane::web
