#pragma once
// Stand-in of the gbCobranca kit's bank-slip title (TgbTitulo): the property tree the slip screens fill
// and Imprimir, which renders the slip as it is filled (one A4 PDF page per slip in the print output
// folder, or its property text to the Saida hook) and keeps a snapshot of
// every property ("Cedente.ContaBancaria.Banco.Codigo=237", ...) per slip printed.
//
//     cobranca::TgbTitulo gb;
//     gb.Cedente.Nome = "EMPRESA"; gb.NossoNumero = "00000000501"; gb.Imprimir();
//     gb.Impressos().back().value("Cedente.Nome");   // "EMPRESA"
//
// A title keeps its values from one slip to the next, as the component does; RestauraProjeto puts back
// the values it was designed with.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cobranca {

enum TgbTipoOcorrencia { toRemessaRegistrar, toRemessaBaixar, toRemessaAlterarVencimento };
enum TgbAceiteDocumento { adSim, adNao };
enum TgbAceite { aSim, aNao };
enum TgbTipoCadastro { tSim, tNao };
enum TgbEspecieDocumento {
    edRecibo,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edFatura,
    edNotaPromissoria,
    edOutros
};
enum TgbEmissaoBoleto { ebClienteEmite, ebBancoEmite };
enum TgbTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };

QString Nome(TgbTipoOcorrencia v);
QString Nome(TgbAceiteDocumento v);
QString Nome(TgbAceite v);
QString Nome(TgbTipoCadastro v);
QString Nome(TgbEspecieDocumento v);
QString Nome(TgbEmissaoBoleto v);
QString Nome(TgbTipoInscricao v);

struct TgbEndereco {
    QString Rua, Numero, Complemento, Bairro, Cidade, Estado, CEP, Email;
};

struct TgbBanco {
    QString Codigo;
};

struct TgbContaBancaria {
    TgbBanco Banco;
    QString CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, TipoConta, BancoCorrespondente, UsoBanco, CIP;
    QString CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente, NumeroContaCorrespondente,
        DigitoContaCorrespondente;
    QString TipoContrato, NumeroContrato, DigitoContrato;
    QString PostoAgencia, BoletoResponsabilidade = QStringLiteral("B");
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
};

struct TgbPessoa {
    QString Nome, NumeroCPFCGC;
    TgbTipoInscricao TipoInscricao = tiPessoaFisica;
    TgbEndereco Endereco;
};

struct TgbCedente : TgbPessoa {
    QString EnderecoCedente, CodigoCedente, DigitoCodigoCedente, IdentificacaoEmpresa, CodigoConvenio, RazaoSocial;
    QString CodigoEmpresaBanco, LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
    TgbContaBancaria ContaBancaria;
};

// The beneficiary printed on the slip is the company that issues the title: its name and its CNPJ (or
// CPF) go into RazaoSocial and NumeroCPFCGC, which the slip prints in the beneficiary field before the
// account's own Nome. A document of 14 digits is a company's, of 11 a person's.
void BeneficiarioEmpresa(TgbCedente& cedente, const QString& razaoSocial, const QString& documento);

// The FEBRABAN bar code of a slip (44 digits: bank, currency "9", general check digit, due factor,
// value in cents, free field of 25) and the typed line derived from it (47 digits).
struct TgbCodigoBarra {
    QString Codigo, LinhaDigitavel;
    QString NossoNumero;  // with its check digit, as the bank prints it
};

// One call of GerarPDF: what was asked and the file written.
struct TgbGeracaoPDF {
    QString Operacao, Origem, Arquivo, NossoNumero;
};

class TgbTitulo {
  public:
    TgbTitulo();

    TgbTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString LocalPagamento;
    TgbCedente Cedente;
    TgbPessoa Sacado;
    TgbPessoa SacadoAvalista;
    QDateTime DataVencimento, DataDocumento, DataProcessamento, DataDesconto, DataAbatimento;
    QString DataJuliana, Parcela, NumeroDocumento, NossoNumero, Carteira;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    int ImprimeDigitoVerificador = 0;
    int RegraNossoNumeroPadrao = 0;
    double ValorDocumento = 0, ValorDesconto = 0, ValorAbatimento = 0, ValorMoraJuros = 0, DescontoAbatimento = 0;
    TgbAceiteDocumento AceiteDocumento = adNao;
    TgbAceite ImprimeComprovanteEntrega = aNao;
    TgbTipoCadastro FormaCadastramento = tNao;
    TgbEspecieDocumento EspecieDocumento = edRecibo;
    TgbEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    QStringList Instrucoes;
    int GeraObsevacaoPadraoVariaveis = 0;

    // The bar code and typed line of the slip as filled, the free field and the nosso número's check
    // digit by the bank's layout (CampoLivre.h); a slip the bar code cannot carry raises EBoletoRecusado.
    TgbCodigoBarra CodigoBarra() const;
    // Writes the slip as one PDF page into PastaGeracao, named "Tit" + nosso número + document number +
    // the digits of now + ".pdf"; answers its full path and the instruction lines printed. Operacao "X"
    // writes the file only. A failure raises and leaves no file.
    void GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QString& Arquivo,
                  QStringList& MensagemInstrucao);
    const std::vector<TgbGeracaoPDF>& Geracoes() const { return geracoes_; }

    // The values the component was designed with.
    void RestauraProjeto();
    // Every property as "Name=value" pairs, by its dotted name.
    QMap<QString, QString> Propriedades() const;
    // Prints the slip as filled: its text goes to the print output and its snapshot is kept.
    void Imprimir();
    // The snapshots of the slips printed by this title, in order.
    const std::vector<QMap<QString, QString>>& Impressos() const { return impressos_; }

    // When set, takes each slip's property text instead of its PDF page.
    static std::function<void(const QString&)>& Saida();
    // The folder GerarPDF writes into (the caller's private run folder).
    static QString& PastaGeracao();

    // The FEBRABAN pieces, for callers that build or check a code themselves.
    static int FatorVencimento(const QDate& vencimento);
    static QString MontaCodigoBarras(const QString& banco, const QString& moeda, int fator, qint64 centavos,
                                     const QString& campoLivre);
    static QString LinhaDigitavelDoCodigo(const QString& codigo);

  private:
    std::vector<QMap<QString, QString>> impressos_;
    std::vector<TgbGeracaoPDF> geracoes_;
};

}  // namespace cobranca
