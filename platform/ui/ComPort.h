#pragma once
// TComPort / TComDataPacket: a serial port on Qt SerialPort with the settings a reader's parameters
// name, and the packet framing of the readers (a text between a start and a stop string). Reads
// arrive on the UI thread through the event loop; LePendente reads what is waiting at once.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/Component.h"

namespace ui {

enum class TBaudRate {
    br2400 = 2400,
    br4800 = 4800,
    br9600 = 9600,
    br14400 = 14400,
    br19200 = 19200,
    br38400 = 38400
};
enum class TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class TFlowControl { fcNone, fcHardware, fcSoftware };

class TComPort : public Component {
  public:
    TComPort(Component* owner, const QString& name);
    ~TComPort() override;

    QString Port = QStringLiteral("COM2");
    int BaudRate = 2400;
    int DataBits = 7;
    TStopBits StopBits = TStopBits::sbOneStopBit;
    TParityBits Parity = TParityBits::prNone;
    TFlowControl FlowControl = TFlowControl::fcNone;
    bool DTR = false;
    bool RTS = false;
    // The settings the device refused at the last Open (it keeps its own for them).
    QStringList Recusados;

    // Throws rtl::Exception naming the port when it cannot be opened.
    void Open();
    void Close();
    bool Connected() const;
    // Reads what the port holds now and hands it to the packets; false when nothing was waiting.
    bool LePendente();
    // The settings the open port really has (for the tests and the settings dialog).
    int BaudRateAtual() const;
    int DataBitsAtual() const;
    TStopBits StopBitsAtual() const;
    TParityBits ParityAtual() const;
    TFlowControl FlowControlAtual() const;

    std::function<void(const QByteArray&)> OnRxChar;
    // The connection signal: true once the port opens, false when an open port closes.
    std::function<void(bool)> OnConnectionChange;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Cuts the port's stream into packets between StartString and StopString (both left out).
class TComDataPacket : public Component {
  public:
    TComDataPacket(Component* owner, const QString& name);
    void SetComPort(TComPort* port);
    QString StartString;
    QString StopString;
    std::function<void(Component&, const QString&)> OnPacket;
    void Recebe(const QByteArray& dados);

  private:
    TComPort* port_ = nullptr;
    QByteArray buffer_;
};

// The port's own settings dialog: port, baud rate, data bits, parity, stop bits and flow control.
// True when the user confirmed; the port's fields then hold the choice.
bool ConfiguraPorta(TComPort& port);

}  // namespace ui
