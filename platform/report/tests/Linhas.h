#pragma once
// Rows in memory, enough to drive a detail band the way a query does (Next on the last row sets
// Eof and stays there).

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

#include "platform/report/Report.h"

class Linhas : public report::Pipeline {
  public:
    explicit Linhas(std::vector<QVariantMap> rows) : rows_(std::move(rows)) {}
    void First() override {
        i_ = 0;
        eof_ = rows_.empty();
    }
    void Next() override {
        if (i_ + 1 < int(rows_.size()))
            ++i_;
        else
            eof_ = true;
    }
    void Prior() override {
        if (i_ > 0) --i_;
        eof_ = false;
    }
    bool Eof() const override { return eof_; }
    QVariant Value(const QString& f) const override {
        return rows_.empty() ? QVariant() : rows_[size_t(i_)].value(f);
    }
    QString DisplayText(const QString& f) const override { return Value(f).toString(); }

  private:
    std::vector<QVariantMap> rows_;
    int i_ = 0;
    bool eof_ = true;
};
