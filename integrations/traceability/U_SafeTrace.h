#pragma once
// SafeTrace beef traceability: for every order of a loading list shipped to a customer that takes part,
// the boxes of the order and the cattle, slaughter and boning data behind them are described in XML,
// stored (VELDA_VEN.SAFETRACE, VELDA_VEN.SAFETRACE_PEDIDO) and handed to the service through its client
// library, DLLSafeTrace.so in the program's folder. A failure leaves the loading list pending ('P'),
// queues an e-mail notice and is raised.

#include <QString>
#include <vector>

#include "platform/ui/Graphics.h"

namespace ui {
class RichEdit;
}

// One XML element: a text (or number) member, or an object or list holding child elements.
struct TElementoSafeTrace {
    QString nome;
    QString texto;
    bool composto = false;
    std::vector<TElementoSafeTrace> filhos;
};

// The message object of one order: a romaneio element holding pedidos with one pedido.
using TRomaneioSafeTrace = TElementoSafeTrace;

// The whole send of one loading list; raises on failure. xml is cleared; gerar stores the XMLs built
// (without it the XMLs stored by an earlier run are sent).
void EnviaSafeTrace(QString& xml, int gerar, double sequencialRomaneio, int codigoEmpresa);
void ExibeLogSafeTrace(ui::RichEdit* memo, const QString& texto, ui::TColor cor);

TRomaneioSafeTrace MontaRomaneioSafeTrace(double sequencialPedido, double sequencialRomaneio);
void CarregaDadosSafeTrace(TRomaneioSafeTrace& romaneio, double sequencialPedido, double sequencialRomaneio);
QString GeraXMLSafeTrace(const TElementoSafeTrace& objeto);
void SerializaObjetoSafeTrace(QString& pai, const TElementoSafeTrace& objeto);
void GravaXMLSafeTrace(const TRomaneioSafeTrace& romaneio, double sequencialRomaneio);
void TransmiteXMLSafeTrace(const QString& url, const QString& usuario, const QString& senha, QString& retorno,
                           double sequencialPedido, double sequencialRomaneio);
QString ChamaEnvioXML(const QString& url, const QString& xml, const QString& usuario, const QString& senha);
void AtualizaEnvioSafeTrace(const QString& situacao, double sequencialRomaneio);
void AtualizaSituacaoSafeTrace(const QString& situacao, double sequencialRomaneio);
void NotificaFalhaSafeTrace(const QString& destinatario, const QString& retorno, int codigoEmpresa, double idAutoTexto,
                            double sequencialRomaneio);

// The folder the library is loaded from: the program's own unless set (a test's copy).
QString& PastaBibliotecaSafeTrace();
