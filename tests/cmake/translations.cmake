# Qt's own dialogs in Chinese.
orvane_test(NAME qt_translations_test SOURCES core/QtTranslationsTest.cpp LIBS orvane_core)
