#pragma once

#include <QString>
#include <span>

// The six search engines of the search window, each with its row of categories, and the web
// address a search in a category opens.
namespace orvane::web::search {

struct SearchEngine {
    int index;         // tab page and place in the engine strip
    const char* name;  // stored under "Engine"
    const char* firstKey;
};

struct SearchCategory {
    const char* key;   // stored under "Menu"; compared exactly
    int engine;        // index of its engine
    const char* word;  // names its two buttons
    int place;         // place in the engine's row, from 0
    const char* host;
    const char* before;  // text before the keyword
    const char* after;   // text after the keyword
};

// In table order: engines as listed, each engine's categories by place.
std::span<const SearchEngine> searchEngines();
std::span<const SearchCategory> searchCategories();
std::span<const SearchCategory> categoriesOf(int engine);

// Exact, case-sensitive lookups in table order; null when nothing is equal.
const SearchEngine* engineNamed(const QString& name);
const SearchCategory* categoryWithKey(const QString& key);

QString engineName(int engine);
QString engineButtonName(int engine, bool selected);                        // 百度按钮_0 / 百度按钮_1
QString categoryRowName(int engine);                                        // 百度_图片框
QString categoryButtonName(const SearchCategory& category, bool selected);  // 百度新闻0按钮 / 百度新闻1按钮
inline int engineButtonLeft(int engine) { return 17 + 55 * engine; }
inline int categoryButtonLeft(int place) { return 15 + 40 * place; }
inline int indicatorLeft(int place) { return 51 + 40 * place; }

// The category's search address for a keyword. The keyword goes in as its bytes in the charset the
// address names ("ie=utf-8": UTF-8; none: GBK), every byte but letters, digits and "-._~"
// percent-encoded, so that the engine receives exactly the keyword as typed.
QString searchAddress(const SearchCategory& category, const QString& keyword);

}  // namespace orvane::web::search
