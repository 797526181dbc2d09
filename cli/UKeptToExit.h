// TKeptToExit: the form of a command of tarnwick-cli, kept until the
// process ends. The command is the last thing the process does, and giving
// back the memory of its tables and phrases piece by piece would only cost
// time the system spends anyway when the process goes; so the form stays
// reachable from a static list and is never destroyed. Built with a
// sanitizer, it is destroyed as usual, so that the leak checker and the
// destructors are exercised as in every other build.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TARNWICK_KEPT_TO_EXIT_FREES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TARNWICK_KEPT_TO_EXIT_FREES 1
#endif
#endif

template <class T> class TKeptToExit {
public:
    template <class... TArgs>
    explicit TKeptToExit(TArgs&&... args) : Value(new T(std::forward<TArgs>(args)...)) {}
    ~TKeptToExit() {
#if defined(TARNWICK_KEPT_TO_EXIT_FREES)
        delete Value;
#else
        Kept().push_back(Value);
#endif
    }
    TKeptToExit(const TKeptToExit&) = delete;
    TKeptToExit& operator=(const TKeptToExit&) = delete;

    T& operator*() const {
        return *Value;
    }

private:
    // Never destroyed either: it lives as long as the process.
    static std::vector<T*>& Kept() {
        static auto* kept = new std::vector<T*>();
        return *kept;
    }
    T* Value;
};
