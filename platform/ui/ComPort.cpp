/*
 * Runs a serial port and cuts its byte stream into text packets. Open copies the public setting
 * fields to the device, so a later change to a field has no effect until the port is closed and
 * opened again. Incoming bytes go from readyRead, or from a direct call, through LePendente and
 * OnRxChar to Recebe, which buffers them and raises OnPacket for complete packets. The settings
 * dialog edits the same public fields and leaves the device alone.
 */
#include "platform/ui/ComPort.h"

#include <QScopeGuard>
#include <QSerialPort>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

// Keeps QSerialPort out of the header. The port dies with this struct, after the destructor body
// has already closed it.
struct TComPort::Impl {
    QSerialPort porta;
    // Set while LePendente is pulling bytes, so that a nested readyRead returns at once.
    bool lendo = false;
};

namespace {
QSerialPort::StopBits Parada(TStopBits s) {
    switch (s) {
        case TStopBits::sbOneStopBit:
            return QSerialPort::OneStop;
        case TStopBits::sbOne5StopBits:
            return QSerialPort::OneAndHalfStop;
        // Covers sbTwoStopBits; StopBitsAtual does the reverse mapping.
        default:
            return QSerialPort::TwoStop;
    }
}
QSerialPort::Parity Paridade(TParityBits p) {
    switch (p) {
        case TParityBits::prNone:
            return QSerialPort::NoParity;
        case TParityBits::prOdd:
            return QSerialPort::OddParity;
        case TParityBits::prEven:
            return QSerialPort::EvenParity;
        case TParityBits::prMark:
            return QSerialPort::MarkParity;
        default:
            return QSerialPort::SpaceParity;
    }
}
QSerialPort::FlowControl Fluxo(TFlowControl f) {
    switch (f) {
        case TFlowControl::fcHardware:
            return QSerialPort::HardwareControl;
        case TFlowControl::fcSoftware:
            return QSerialPort::SoftwareControl;
        default:
            return QSerialPort::NoFlowControl;
    }
}
}  // namespace

TComPort::TComPort(Component* owner, const QString& name)
    : Component(owner, name), d(std::make_unique<Impl>()) {
    // A read started by Qt runs under the application guard. A direct call to LePendente does not,
    // so an exception from a packet handler reaches that caller.
    QObject::connect(&d->porta, &QSerialPort::readyRead, this,
                     [this] { Application::Instance().Guard([this] { LePendente(); }); });
}

TComPort::~TComPort() {
    // Whoever listened may be gone already.
    OnConnectionChange = nullptr;
    Close();
}

void TComPort::Open() {
    // Changed settings are not applied to a port that is already open; call Close first.
    if (d->porta.isOpen()) return;
    d->porta.setPortName(Port);
    if (!d->porta.open(QIODevice::ReadWrite))
        throw rtl::Exception(
            QStringLiteral("Não foi possível abrir a porta %1: %2").arg(Port, d->porta.errorString()));
    // A setting the device refuses keeps the device's own (a pseudo-terminal has no parity and POSIX
    // terminals no one and a half stop bits); only a port that cannot be opened fails.
    Recusados.clear();
    // The settings go in after open because QSerialPort accepts them unchecked on a closed port,
    // and Recusados would then stay empty whatever the device supports.
    if (!d->porta.setBaudRate(BaudRate)) Recusados << QStringLiteral("BaudRate");
    // The cast works because Qt's DataBits values equal the bit counts: 7 is Data7.
    if (!d->porta.setDataBits(QSerialPort::DataBits(DataBits))) Recusados << QStringLiteral("DataBits");
    // A refused 1.5 falls back to two stop bits and counts as refused only if that fails too.
    // StopBitsAtual can therefore report sbTwoStopBits while Recusados is empty.
    if (!d->porta.setStopBits(Parada(StopBits)) &&
        !(StopBits == TStopBits::sbOne5StopBits && d->porta.setStopBits(QSerialPort::TwoStop)))
        Recusados << QStringLiteral("StopBits");
    if (!d->porta.setParity(Paridade(Parity))) Recusados << QStringLiteral("Parity");
    if (!d->porta.setFlowControl(Fluxo(FlowControl))) Recusados << QStringLiteral("FlowControl");
    // The readers want both lines low; a pseudo-terminal has none and refuses them, which is harmless.
    if (FlowControl != TFlowControl::fcHardware) d->porta.setRequestToSend(RTS);
    d->porta.setDataTerminalReady(DTR);
    // Refused settings leave an error behind on the port; clearing it keeps them from being taken
    // for a later failure.
    d->porta.clearError();
    // Raised last, so the listener finds the port open and configured.
    if (OnConnectionChange) OnConnectionChange(true);
}

void TComPort::Close() {
    if (!d->porta.isOpen()) return;
    d->porta.close();
    if (OnConnectionChange) OnConnectionChange(false);
}

bool TComPort::Connected() const {
    return d->porta.isOpen();
}

// Returns true when bytes were taken from the port, even if no OnRxChar is set, in which case they
// are dropped.
bool TComPort::LePendente() {
    if (!d->porta.isOpen() || d->lendo) return false;
    QByteArray dados;
    {
        // Waiting for what the descriptor holds signals readyRead at once: that call must not read too.
        d->lendo = true;
        // Resets the flag on an exception too, and before OnRxChar runs, so a handler may call
        // LePendente again to wait for more data.
        const auto fim = qScopeGuard([this] { d->lendo = false; });
        dados = d->porta.readAll();
        // A zero timeout polls without blocking. It fetches bytes the system already holds but the
        // event loop has not yet moved into Qt's buffer.
        if (dados.isEmpty() && d->porta.waitForReadyRead(0)) dados = d->porta.readAll();
    }
    if (dados.isEmpty()) return false;
    if (OnRxChar) {
        // The copy keeps the running handler alive if it replaces OnRxChar.
        auto copia = OnRxChar;
        copia(dados);
    }
    return true;
}

// The Atual methods read QSerialPort, not the requested fields, so the two can differ after a
// refusal.
int TComPort::BaudRateAtual() const {
    return d->porta.baudRate();
}
int TComPort::DataBitsAtual() const {
    return int(d->porta.dataBits());
}
TStopBits TComPort::StopBitsAtual() const {
    switch (d->porta.stopBits()) {
        case QSerialPort::OneStop:
            return TStopBits::sbOneStopBit;
        case QSerialPort::OneAndHalfStop:
            return TStopBits::sbOne5StopBits;
        default:
            return TStopBits::sbTwoStopBits;
    }
}
TParityBits TComPort::ParityAtual() const {
    switch (d->porta.parity()) {
        case QSerialPort::NoParity:
            return TParityBits::prNone;
        case QSerialPort::OddParity:
            return TParityBits::prOdd;
        case QSerialPort::EvenParity:
            return TParityBits::prEven;
        case QSerialPort::MarkParity:
            return TParityBits::prMark;
        default:
            return TParityBits::prSpace;
    }
}
TFlowControl TComPort::FlowControlAtual() const {
    switch (d->porta.flowControl()) {
        case QSerialPort::HardwareControl:
            return TFlowControl::fcHardware;
        case QSerialPort::SoftwareControl:
            return TFlowControl::fcSoftware;
        default:
            return TFlowControl::fcNone;
    }
}

TComDataPacket::TComDataPacket(Component* owner, const QString& name) : Component(owner, name) {}

// Takes the port's single OnRxChar slot, replacing whatever handler was there.
void TComDataPacket::SetComPort(TComPort* port) {
    port_ = port;
    if (port_) port_->OnRxChar = [this](const QByteArray& dados) { Recebe(dados); };
}

// Packets may arrive in pieces or several at once. With "<" and ">" as the strings, "ab<12" leaves
// "<12" buffered; "3>x" then completes packet "123", and the leftover "x" is dropped because it
// cannot begin a start string.
void TComDataPacket::Recebe(const QByteArray& dados) {
    buffer_ += dados;
    const QByteArray inicio = StartString.toLatin1();
    const QByteArray fim = StopString.toLatin1();
    for (;;) {
        // Without a start string a packet begins at the first buffered byte, right after the
        // previous stop string.
        const qsizetype i = inicio.isEmpty() ? 0 : buffer_.indexOf(inicio);
        // With a three-byte start string the last two bytes stay, enough to complete a match split
        // between two reads.
        if (i < 0) {
            // Nothing starts a packet yet: keep only what could be the start string's beginning.
            buffer_ = buffer_.right(inicio.size() - 1);
            return;
        }
        // Searching past the start string lets both strings be equal without the start being taken
        // for the stop.
        const qsizetype j = buffer_.indexOf(fim, i + inicio.size());
        if (j < 0) {
            // Drops the noise before the start string but keeps the string itself, so the next
            // call finds the packet again at index 0.
            buffer_ = buffer_.mid(i);
            return;
        }
        const QString pacote = QString::fromLatin1(buffer_.mid(i + inicio.size(), j - i - inicio.size()));
        // The packet leaves the buffer before the handler runs, so a handler that reads the port
        // again does not get it twice.
        buffer_ = buffer_.mid(j + fim.size());
        if (OnPacket) {
            auto copia = OnPacket;
            copia(*this, pacote);
        }
    }
}

namespace {
// Modal form built from a port's current fields. It does not write to the port; ConfiguraPorta
// copies the choice back after OK.
class TF_ConfiguraPorta : public Form {
  public:
    explicit TF_ConfiguraPorta(TComPort& p) : Form(nullptr, QStringLiteral("F_ConfiguraPorta")) {
        SetCaption(QStringLiteral("Configuração da Porta"));
        SetClientWidth(300);
        SetClientHeight(214);
        int y = 10;
        // Adds one label and combo row and moves y down 28. The six rows start at 10, 38, 66, 94,
        // 122 and 150, leaving y at 178 and the buttons at 182 to 207, inside the height of 214.
        auto linha = [&](const QString& nome, const QString& texto, const QStringList& itens,
                         const QString& atual) {
            auto* l = new Label(this, QStringLiteral("Label_") + nome, this);
            l->SetCaption(texto);
            l->SetBounds(10, y + 3, 100, 15);
            auto* c = new ComboBox(this, nome, this);
            c->SetBounds(116, y, 170, 21);
            c->SetItems(itens);
            // A value not in the list, such as 57600 baud, selects the first item.
            c->SetItemIndex(itens.indexOf(atual) < 0 ? 0 : int(itens.indexOf(atual)));
            y += 28;
            return c;
        };
        Porta = new Edit(this, QStringLiteral("Porta"), this);
        auto* l = new Label(this, QStringLiteral("Label_Porta"), this);
        l->SetCaption(QStringLiteral("Porta"));
        l->SetBounds(10, y + 3, 100, 15);
        Porta->SetBounds(116, y, 170, 21);
        Porta->SetText(p.Port);
        y += 28;
        Velocidade = linha(QStringLiteral("Velocidade"), QStringLiteral("Bits por segundo"),
                           {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                            QStringLiteral("14400"), QStringLiteral("19200"), QStringLiteral("38400")},
                           QString::number(p.BaudRate));
        Dados = linha(QStringLiteral("Dados"), QStringLiteral("Bits de dados"),
                      {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                      QString::number(p.DataBits));
        Paridade = linha(QStringLiteral("Paridade"), QStringLiteral("Paridade"), Paridades(),
                         Paridades().value(int(p.Parity)));
        Parada = linha(QStringLiteral("Parada"), QStringLiteral("Bits de parada"), Paradas(),
                       Paradas().value(int(p.StopBits)));
        Fluxo = linha(QStringLiteral("Fluxo"), QStringLiteral("Controle de fluxo"), Fluxos(),
                      Fluxos().value(int(p.FlowControl)));
        auto* ok = new Button(this, QStringLiteral("B_OK"), this);
        ok->SetCaption(QStringLiteral("&OK"));
        ok->SetBounds(120, y + 4, 80, 25);
        ok->SetModalResult(mrOk);
        auto* cancela = new Button(this, QStringLiteral("B_Cancela"), this);
        cancela->SetCaption(QStringLiteral("&Cancela"));
        cancela->SetBounds(206, y + 4, 80, 25);
        cancela->SetModalResult(mrCancel);
    }
    QString ClassName() const override { return QStringLiteral("TF_ConfiguraPorta"); }
    // The order of this list and the two below must match the enums, because item indexes are cast
    // to enum values and back: index 2, "Par", is prEven.
    static QStringList Paridades() {
        return {QStringLiteral("Nenhum"), QStringLiteral("Ímpar"), QStringLiteral("Par"),
                QStringLiteral("Marca"), QStringLiteral("Espaço")};
    }
    static QStringList Paradas() { return {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")}; }
    static QStringList Fluxos() {
        return {QStringLiteral("Nenhum"), QStringLiteral("Hardware"), QStringLiteral("Software")};
    }
    // The form owns these controls and frees them. Inside the class, Paridade, Parada and Fluxo
    // hide the mapping functions of the same names.
    Edit* Porta;
    ComboBox* Velocidade;
    ComboBox* Dados;
    ComboBox* Paridade;
    ComboBox* Parada;
    ComboBox* Fluxo;
};
}  // namespace

// Any result but OK leaves the port's fields untouched.
bool ConfiguraPorta(TComPort& port) {
    TF_ConfiguraPorta f(port);
    if (f.ShowModal() != mrOk) return false;
    port.Port = f.Porta->Text().trimmed();
    port.BaudRate = f.Velocidade->Text().toInt();
    port.DataBits = f.Dados->Text().toInt();
    // An index of -1, meaning no selection, becomes the first enum value.
    port.Parity = TParityBits(qMax(0, f.Paridade->ItemIndex()));
    port.StopBits = TStopBits(qMax(0, f.Parada->ItemIndex()));
    port.FlowControl = TFlowControl(qMax(0, f.Fluxo->ItemIndex()));
    return true;
}

}  // namespace ui
