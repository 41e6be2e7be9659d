#pragma once
// Room for N values that are written before they are read. Unlike an array of a type with default
// member values (XPoint3, ElemSec, ...), it is not cleared where it is declared: that clearing
// showed in the loops that run once per element of a redraw. It reads as an array (it converts
// to a pointer to its first value).

#include <type_traits>

template <class T, int N> class TableBrute {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    TableBrute() {}

    operator T*() { return valeurs; }
    operator const T*() const { return valeurs; }

private:
    union {
        T valeurs[N];
    };
};
