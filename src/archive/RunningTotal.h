#pragma once

#include <optional>
#include <string>
#include <string_view>

// The running sum of a listing: the amounts of its cards added in file
// order. Only the last sum is ever shown; a listing that stops early shows
// it as it stands, neither rounded nor completed.
class SommaProgressiva {
 public:
  // before: what the total shows while nothing has been added.
  explicit SommaProgressiva(std::string before) : before_(std::move(before)) {}

  // False, adding nothing, when the amount text is not a number.
  bool Aggiungi(std::string_view importo);
  // The last running sum written, as text.
  std::string Parziale() const;
  // The sum rounded to cents and completed to two decimals; nullopt when
  // the text shown before anything was added is not a number.
  std::optional<std::string> Finale() const;

 private:
  std::string before_;
  double sum_ = 0;
  bool summed_ = false;
};

// Rounds a running total to cents and completes it to two decimals.
// Nullopt when the text is not a number.
std::optional<std::string> TotaleFinale(const std::string& runningTotal);
