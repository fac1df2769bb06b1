/*
 * Holds the exact spellings of a session file's elements, attributes and boolean values as
 * null-terminated XMLCh strings, so that text for Xerces needs no transcoding. The spellings are
 * the file format itself: changing one means files saved earlier no longer match it.
 */
#pragma once

#include <xercesc/util/XercesDefs.hpp>

namespace Corvane {
namespace HOST {

// The element and attribute names of the session file, shared by its writer
// and its reader.
namespace SessionXml {

constexpr XMLCh SESSION[] = u"session";
// Each file that includes this header gets its own copy of these arrays, so compare names by their
// characters, not by address.
constexpr XMLCh METADATA[] = u"metadata";
constexpr XMLCh PEN[] = u"pen";
constexpr XMLCh PEN_CONFIG[] = u"pen-config";
constexpr XMLCh COLOUR[] = u"colour";
constexpr XMLCh DEVICE[] = u"device";
constexpr XMLCh VERSION[] = u"version";
constexpr XMLCh HARDWARE[] = u"hardware";
constexpr XMLCh SOFTWARE[] = u"software";
constexpr XMLCh PEN_STATE[] = u"pen-state";
constexpr XMLCh RSSI[] = u"rssi";
constexpr XMLCh QOL[] = u"qol";
constexpr XMLCh FLAGS[] = u"flags";
constexpr XMLCh PEN_LAST_MARK[] = u"pen-last-mark";
constexpr XMLCh UP[] = u"up";
constexpr XMLCh POINT[] = u"point";
constexpr XMLCh X[] = u"x";
constexpr XMLCh Y[] = u"y";
constexpr XMLCh FOLDER[] = u"folder";
constexpr XMLCh WORKSHEET[] = u"worksheet";
constexpr XMLCh MARK[] = u"mark";
constexpr XMLCh POINTS[] = u"points";

constexpr XMLCh UPDATED[] = u"updated";
constexpr XMLCh KEY[] = u"key";
constexpr XMLCh CONTENT[] = u"content";
constexpr XMLCh ID[] = u"id";
constexpr XMLCh LAST_EVENT[] = u"last-event";
constexpr XMLCh PEN_ID[] = u"pen-id";

// Boolean values are spelled out as words, in lower case.
constexpr XMLCh TRUE_TEXT[] = u"true";
constexpr XMLCh FALSE_TEXT[] = u"false";

}  // namespace SessionXml
}  // namespace HOST
}  // namespace Corvane
