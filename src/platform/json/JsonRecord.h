/*
 * Generates the field visitors that JsonValue walks to read and write a record. The preprocessor
 * counts the listed fields, picks the ENGINE_JSON_EACH_ macro of that number, and expands it to
 * one visit call per field, in the order listed. The generated to_json and from_json hand over to
 * JsonValue, so nlohmann conversions and direct JsonValue calls follow the same rules.
 */
#pragma once
// ENGINE_JSON_RECORD(Type, Field, ...): declares the JSON form of a plain record, its keys the
// field names in the order given (declaration order). Place it after the record, in the
// record's namespace. It gives the record nlohmann to_json / from_json (so data assets load
// through Resources) and lets JsonUtility read and write it.
#include "platform/json/JsonAssetLoader.h"
#include "platform/json/JsonValue.h"

// Yields its 33rd argument. ENGINE_JSON_COUNT_ puts the fields before the numbers 32 down to 1, so
// each field pushes the numbers one place to the right: with three fields, 32 stands in place 4
// and 3 lands in place 33. A 33rd field would itself be taken as the count and the build would
// fail; a higher limit needs another parameter here, another number in the count and another
// ENGINE_JSON_EACH_ macro.
#define ENGINE_JSON_NTH_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, N, ...) N
#define ENGINE_JSON_COUNT_(...) ENGINE_JSON_NTH_(__VA_ARGS__, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
// The extra level lets the arguments expand before they are pasted. Using ## directly would join
// the text ENGINE_JSON_COUNT_ itself instead of the number it yields.
#define ENGINE_JSON_CAT_(a, b) ENGINE_JSON_CAT2_(a, b)
#define ENGINE_JSON_CAT2_(a, b) a##b
// A macro cannot expand itself again, so there is one per length. Each handles the first field and
// passes the rest to the next smaller one: ENGINE_JSON_EACH_3(m, a, b, c) becomes m(a) m(b) m(c).
#define ENGINE_JSON_EACH_1(m, x) m(x)
#define ENGINE_JSON_EACH_2(m, x, ...) m(x) ENGINE_JSON_EACH_1(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_3(m, x, ...) m(x) ENGINE_JSON_EACH_2(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_4(m, x, ...) m(x) ENGINE_JSON_EACH_3(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_5(m, x, ...) m(x) ENGINE_JSON_EACH_4(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_6(m, x, ...) m(x) ENGINE_JSON_EACH_5(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_7(m, x, ...) m(x) ENGINE_JSON_EACH_6(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_8(m, x, ...) m(x) ENGINE_JSON_EACH_7(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_9(m, x, ...) m(x) ENGINE_JSON_EACH_8(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_10(m, x, ...) m(x) ENGINE_JSON_EACH_9(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_11(m, x, ...) m(x) ENGINE_JSON_EACH_10(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_12(m, x, ...) m(x) ENGINE_JSON_EACH_11(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_13(m, x, ...) m(x) ENGINE_JSON_EACH_12(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_14(m, x, ...) m(x) ENGINE_JSON_EACH_13(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_15(m, x, ...) m(x) ENGINE_JSON_EACH_14(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_16(m, x, ...) m(x) ENGINE_JSON_EACH_15(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_17(m, x, ...) m(x) ENGINE_JSON_EACH_16(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_18(m, x, ...) m(x) ENGINE_JSON_EACH_17(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_19(m, x, ...) m(x) ENGINE_JSON_EACH_18(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_20(m, x, ...) m(x) ENGINE_JSON_EACH_19(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_21(m, x, ...) m(x) ENGINE_JSON_EACH_20(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_22(m, x, ...) m(x) ENGINE_JSON_EACH_21(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_23(m, x, ...) m(x) ENGINE_JSON_EACH_22(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_24(m, x, ...) m(x) ENGINE_JSON_EACH_23(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_25(m, x, ...) m(x) ENGINE_JSON_EACH_24(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_26(m, x, ...) m(x) ENGINE_JSON_EACH_25(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_27(m, x, ...) m(x) ENGINE_JSON_EACH_26(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_28(m, x, ...) m(x) ENGINE_JSON_EACH_27(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_29(m, x, ...) m(x) ENGINE_JSON_EACH_28(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_30(m, x, ...) m(x) ENGINE_JSON_EACH_29(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_31(m, x, ...) m(x) ENGINE_JSON_EACH_30(m, __VA_ARGS__)
#define ENGINE_JSON_EACH_32(m, x, ...) m(x) ENGINE_JSON_EACH_31(m, __VA_ARGS__)
#define ENGINE_JSON_FOR_EACH_(m, ...) ENGINE_JSON_CAT_(ENGINE_JSON_EACH_, ENGINE_JSON_COUNT_(__VA_ARGS__))(m, __VA_ARGS__)
// Uses the parameter names visit and record of the functions below, so they must match. The key is
// the field's spelling, so renaming a field changes the JSON; a field Id gives visit("Id",
// record.Id); with its own semicolon.
#define ENGINE_JSON_VISIT_(field) visit(#field, record.field);

// The const overload serves writing and the other one reading, where the visitor assigns to the
// fields. These are free functions, so the fields must be accessible from outside the record.
// Names from engine are fully qualified so that the macro also works in other namespaces.
#define ENGINE_JSON_RECORD(Type, ...)                                                  \
    template <class Visitor>                                                           \
    inline void VisitJsonFields(Type& record, Visitor&& visit) {                       \
        ENGINE_JSON_FOR_EACH_(ENGINE_JSON_VISIT_, __VA_ARGS__)                         \
    }                                                                                  \
    template <class Visitor>                                                           \
    inline void VisitJsonFields(const Type& record, Visitor&& visit) {                 \
        ENGINE_JSON_FOR_EACH_(ENGINE_JSON_VISIT_, __VA_ARGS__)                         \
    }                                                                                  \
    [[maybe_unused]] inline void to_json(::engine::Json& json, const Type& record) {   \
        ::engine::JsonValue::Write(json, record);                                      \
    }                                                                                  \
    [[maybe_unused]] inline void from_json(const ::engine::Json& json, Type& record) { \
        ::engine::JsonValue::Read(json, record);                                       \
    }

// The maths values are records too.
#include "platform/json/MathJson.h"
