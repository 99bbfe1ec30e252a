#pragma once
// Stand-in of the CobreBemX bank-slip component ("CobreBemX.ContaCorrente", reached by automation): the
// account object with its slip defaults and collection documents. ImprimeBoletosSemPreview writes, per
// document, one text file into the print output folder (textprint::PastaSaida; nothing without one): the
// account's and the document's properties as "Name=value" lines, in a fixed order.
//
//     auto conta = cobranca::CriaCobreBemX();          // ECobreBemX "Classe não registrada" when not
//     registered conta->CodigoAgencia = "1234-5"; cobranca::DocumentoCobranca& d =
//     conta->DocumentosCobranca.Add(); d.NossoNumero = "501"; conta->ImprimeBoletosSemPreview();

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace cobranca {

// The automation error of a class the workstation does not know.
class ECobreBemX : public rtl::Exception {
  public:
    explicit ECobreBemX(const QString& texto) : rtl::Exception(texto) {}
    QString ClassName() const override { return QStringLiteral("EOleSysError"); }
};

struct EnderecoEmail {
    QString Nome, Endereco;
};

struct DocumentoCobranca {
    QString NumeroDocumento, NomeSacado, CNPJSacado, CPFSacado, EnderecoSacado, BairroSacado, CidadeSacado,
        EstadoSacado, CepSacado, DataDocumento, DataVencimento, DataProcessamento;
    double ValorDocumento = 0, ValorJurosDiaAtraso = 0, PercentualJurosDiaAtraso = 0, valorMultaAtraso = 0,
           PercentualMultaAtraso = 0, ValorDesconto = 0, ValorOutrosAcrescimos = 0;
    std::vector<EnderecoEmail> EnderecosEmailSacado;
    struct {
        int Imprime = 0, EnviaEmail = 0, GravaRemessa = 0;
    } ControleProcessamentoDocumento;
    QString NossoNumero;
    bool CalculaDacNossoNumero = false;
};

struct ListaDocumentos {
    void Clear() { itens.clear(); }
    DocumentoCobranca& Add() {
        itens.emplace_back();
        return itens.back();
    }
    int Count() const { return int(itens.size()); }
    std::vector<DocumentoCobranca> itens;
};

struct TPadroesBoleto {
    struct {
        struct {
            QString Servidor;
            int Porta = 0;
            QString Usuario, Senha;
        } SMTP;
        QString URLImagensCodigoBarras, URLLogotipo;
        struct {
            QString Assunto;
            struct {
                QString Endereco, Nome;
            } EmailFrom;
            int FormaEnvio = 0;
        } PadroesEmail;
    } PadroesBoletoEmail;
    struct {
        QString CaminhoImagensCodigoBarras, ArquivoLogotipo;
        int MargemSuperior = 0;
        QString LayoutBoleto, HTMLReciboPersonalizado;
    } PadroesBoletoImpresso;
    QString Demonstrativo, InstrucoesCaixa;
};

class TgbTitulo;

// What the workstation's licence of the component fixes for its accounts: the bank, the portfolio and
// the payee's name printed on the slips.
struct LicencaCobreBemX {
    QString Banco, Carteira, Cedente;
};

class ContaCorrente {
  public:
    QString CodigoAgencia, NumeroContaCorrente, CodigoCedente, InicioNossoNumero, FimNossoNumero,
        ProximoNossoNumero;
    TPadroesBoleto PadroesBoleto;
    ListaDocumentos DocumentosCobranca;
    // The bank and collection agreement the real component reads from the account's licence; with a
    // bank, each document's text ends with its bar code and printed nosso número.
    QString CodigoBanco, Carteira, CodigoConvenio;
    bool Cedente7posicoes = false;

    // The length of the account's nosso número (the test sets what the component answers).
    QString MascaraNossoNumero() const;
    // Prints every document without preview: its text record in the print output folder and, when the
    // account or the licence names the bank, its slip as a PDF page of the same name (cobrebemx-0001.txt
    // and .pdf). A document whose bar code the bank's layout refuses stops the print before any file
    // (EBoletoRecusado).
    void ImprimeBoletosSemPreview();
    // The slip a document prints as, on the component's common slip layout.
    TgbTitulo Titulo(const DocumentoCobranca& d) const;
    // The text a document prints as: the account's and the document's properties, one per line.
    QString Texto(const DocumentoCobranca& d) const;

    // The answer of MascaraNossoNumero on this workstation.
    static QString& Mascara();
    // Whether the component is registered on this workstation; tests switch it off.
    static bool& Registrado();
    // The licence installed with the component on this workstation.
    static LicencaCobreBemX& Licenca();
};

// Creates the account object as automation does; fails when the class is not registered.
std::unique_ptr<ContaCorrente> CriaCobreBemX(
    const QString& programa = QStringLiteral("CobreBemX.ContaCorrente"));

}  // namespace cobranca
