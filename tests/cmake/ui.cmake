orvane_test(NAME UiToolkitTest SOURCES platform/UiToolkitTest.cpp LIBS orvane_platform orvane_resources Qt6::Svg)
