// The live objects of one kind, for the calls that reach every one of them.
#pragma once

#include <algorithm>
#include <vector>

// Never destroyed: its members die with their forms, which the application object may
// destroy at exit, after other statics are gone.
template <class T>
std::vector<T*>& LiveSet() {
  static auto* members = new std::vector<T*>;
  return *members;
}

template <class T>
void LeaveLiveSet(T* member) {
  std::vector<T*>& members = LiveSet<T>();
  members.erase(std::remove(members.begin(), members.end(), member), members.end());
}
