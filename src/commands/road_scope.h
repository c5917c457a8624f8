// RoadScope: points a road's file-level pointer at its caller's table for
// the length of one call and puts back what it held before when the call
// returns, so that a road run inside another leaves the outer one its own
// table, and nothing points at a caller's local table once the call is over.
#pragma once

template <typename T>
class RoadScope {
 public:
  RoadScope(T*& slot, T& value) : slot_(slot), outer_(slot) { slot_ = &value; }
  ~RoadScope() { slot_ = outer_; }
  RoadScope(const RoadScope&) = delete;
  RoadScope& operator=(const RoadScope&) = delete;

 private:
  T*& slot_;
  T* outer_;
};
