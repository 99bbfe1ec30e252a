#pragma once
// The routines of the host's certificate screens that the order-based layouts call: the "DIVERSOS"
// decision after each item, the line breaks of a printed text, the document letter and the lot
// write-back, which records the printed document on the slaughter lots of the orders.

#include <QString>
#include <QStringList>
#include <vector>

class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

// After each item row: the consignee and destination of the report's current row; the first call of a
// print decides whether both differ from the reference (several orders selected), and "DIVERSOS" prints.
void VerificaDiversosPedido(TF_CertificadoInspecao& f);
// Each CR and LF within the text's trimmed length becomes a blank; the length does not change.
QString RemoveCharCertificadoInspecao(TF_CertificadoInspecao& f, const QString& texto);
QString RemoveCharCertificadoInspecaoAvulsa(TF_CertificadoInspecaoAvulsa& f, const QString& texto);
// calculo_faturamento is "METODO_C".
bool MetodoCPedido();

// "G" for a transit guide (rgTipoDocumento item 0), else "C".
QString LetraDocumento(const TF_CertificadoInspecao& f);

// The lines of the write-back block: for the selected orders or for one order's product (two lines more),
// with the change tags some layouts carry after SELECT and after UPDATE.
QStringList LinhasDocumentoLotes(bool porPedidos, const QString& marcaSelect = QString(),
                                 const QString& marcaUpdate = QString());

// The write-back blocks of one print, kept until the layout sent its last closing block: a print that
// fails or aborts part-way marks no lot. Escreve runs them in the order given and commits them at once
// (joined to an explicit transaction when one is open).
class EscreveDocumentoLotes {
  public:
    explicit EscreveDocumentoLotes(const TF_CertificadoInspecao& f);
    // The lots of the selected orders (VELDA.CLAUSULA_IN key 0).
    void PorPedidos(const QString& marcaSelect = QString(), const QString& marcaUpdate = QString());
    // The lots of one order's product (a report row).
    void PorProduto(double pedido, double produto, const QString& marcaSelect = QString(),
                    const QString& marcaUpdate = QString());
    void Escreve();

  private:
    struct Bloco {
        bool porPedidos;
        double pedido, produto;
        QString letra;
        int numero;
        QString marcaSelect, marcaUpdate;
    };
    const TF_CertificadoInspecao& f_;
    std::vector<Bloco> blocos_;
};
