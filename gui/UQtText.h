// Text across the window's edge: the core keeps bytes, the widgets keep
// Unicode. Bytes that are valid UTF-8 are shown decoded, any others as
// Latin-1, and text read back from a widget becomes the same bytes again.
#pragma once

#include <string>
#include <string_view>

#include <QString>

// How a piece of text was decoded for the widgets.
enum class TTextForm { Utf8, Latin1 };

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

TTextForm TextFormOf(std::string_view bytes);

// The bytes as the widgets show them: UTF-8 when valid, Latin-1 otherwise.
QString ToQt(std::string_view bytes);
QString ToQt(std::string_view bytes, TTextForm form);

// Text from a widget back as bytes. In Latin-1 form every character up to
// U+00FF is its own byte and anything beyond, which can only have been
// typed, is kept in its UTF-8 form, never replaced by "?".
std::string FromQt(const QString& text, TTextForm form);

// The length of the longest run of characters without a blank: a box
// wraps a line at word boundaries only while no run is much longer than a
// line, because finding no boundary in a long run costs the whole run for
// every line it fills.
qsizetype LongestRunWithoutBlank(const QString& text);

// A file name from a dialog or a drop as the bytes the core opens.
std::string PathOf(const QString& path);
