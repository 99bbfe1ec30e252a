#pragma once
// The filter expression of a dataset, parsed once and evaluated on each record.

#include <QString>
#include <memory>

#include "platform/data/DataTypes.h"

namespace data {

class Dataset;

class FilterExpression {
  public:
    // Raises EDatabaseError on a malformed expression.
    FilterExpression(const QString& text, const Dataset& dataset);
    ~FilterExpression();
    // True when the record the dataset's fields read now passes.
    bool Accepts(const Dataset& dataset, TFilterOptions options) const;

    struct Node;

  private:
    std::unique_ptr<Node> root_;
};

}  // namespace data
