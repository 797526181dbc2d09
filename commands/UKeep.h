// TKeep: a variable holds a value for as long as a scope needs it, and gets
// its old value back however the scope is left.
#pragma once

#include <utility>

template <class T> class TKeep {
public:
    TKeep(T& place, T value) : Place(place), Saved(std::move(place)) { Place = std::move(value); }
    ~TKeep() { Place = std::move(Saved); }
    TKeep(const TKeep&) = delete;
    TKeep& operator=(const TKeep&) = delete;

private:
    T& Place;
    T Saved;
};
