#pragma once
// Exceptions the screens raise and catch. Messages are the user's texts; what() gives them as UTF-8.

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

namespace rtl {

// Plain exception with a message, the base of everything the system raises.
class Exception : public std::exception {
  public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const noexcept { return message_; }
    void SetMessage(const QString& message) {
        message_ = message;
        utf8_ = message_.toUtf8();
    }
    const char* what() const noexcept override { return utf8_.constData(); }
    // Class name as the error dialog and the translation routines see it.
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

  private:
    QString message_;
    QByteArray utf8_;
};

// The silent exception: stops an operation without any message. The application's handler drops it.
class EAbort : public Exception {
  public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

[[noreturn]] inline void Abort() {
    throw EAbort();
}

// A division by zero in the system's arithmetic, reported with the classic text instead of letting an
// infinite or undefined value flow into amounts.
class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception(QStringLiteral("Divisão por zero")) {}
    QString ClassName() const override { return QStringLiteral("EZeroDivide"); }
};

// Conversion failures (StrToFloat, StrToInt, date texts).
class EConvertError : public Exception {
  public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// A Variant that cannot be read as the type asked for ("Could not convert variant of type (Null) into
// type (Double)").
class EVariantError : public Exception {
  public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EVariantError"); }
};

class EVariantTypeCastError : public EVariantError {
  public:
    using EVariantError::EVariantError;
    QString ClassName() const override { return QStringLiteral("EVariantTypeCastError"); }
};

// Dataset and field errors raised by the data-access layer ("Field 'X' not found" and the like).
class EDatabaseError : public Exception {
  public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EDatabaseError"); }
};

// An error reported by the database server: Oracle's code (20001 for ORA-20001) and its text,
// whose message reads "ORA-20001: <text>".
class EDBEngineError : public EDatabaseError {
  public:
    EDBEngineError(int errorCode, const QString& message) : EDatabaseError(message), errorCode_(errorCode) {}
    int ErrorCode() const noexcept { return errorCode_; }
    QString ClassName() const override { return QStringLiteral("EDBEngineError"); }

  private:
    int errorCode_;
};

}  // namespace rtl
