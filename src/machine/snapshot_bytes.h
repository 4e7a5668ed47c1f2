#pragma once
// Bytes of a picture taken within this process: plain values as they lie in memory, written to
// and read from a buffer of fixed size. Such bytes mean something only to the process that
// wrote them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

class SnapshotOut {
  public:
    SnapshotOut(uint8_t* out, size_t size) : out_(out), size_(size) {}
    void bytes(const void* data, size_t n) {
        if (n == 0) return;
        if (n > size_ - pos_) {
            full_ = true;
            return;
        }
        std::memcpy(out_ + pos_, data, n);
        pos_ += n;
    }
    template <class T>
    void value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    bool fits() const { return !full_; }
    size_t used() const { return pos_; }

  protected:
    uint8_t* out_;
    size_t size_, pos_ = 0;
    bool full_ = false;
};

class SnapshotIn {
  public:
    SnapshotIn(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool bytes(void* out, size_t n) {
        if (n == 0) return true;
        if (n > size_ - pos_) return false;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    // n bytes where they lie, or nullptr when fewer are left.
    const uint8_t* take(size_t n) {
        if (n > size_ - pos_) return nullptr;
        pos_ += n;
        return data_ + pos_ - n;
    }
    template <class T>
    bool value(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        return bytes(&v, sizeof v);
    }

  protected:
    const uint8_t* data_;
    size_t size_, pos_ = 0;
};
