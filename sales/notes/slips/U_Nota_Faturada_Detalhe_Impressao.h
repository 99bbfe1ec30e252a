#pragma once
// TF_Nota_Faturada_Detalhe_Impressao ("Detalhe Nota Faturada"): the bank slips of outgoing notes with
// open collection titles. The invoiced-notes list opens it for the invoicing screen's loading list, the
// stand-alone notes screen for one typed note (its mode while F_Nota_Avulsa is set). Pre-printed slips go
// through the print routine configured for the bank.

#include <QVariant>
#include <memory>

#include "core/C_Filter.h"
#include "platform/cobranca/CobreBemX.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class DBGrid;
class DateEdit;
class Label;
class CurrencyEdit;
}  // namespace ui
namespace textprint {
class TRDprint;
}

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(ui::Component* owner = nullptr);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Faturada_Detalhe_Impressao"); }

    ui::DBGrid* DBGrid1;
    ui::CheckBox* CheckBox1;  // "Selecionar Todos"
    ui::CurrencyEdit* CurrencyEdit1;  // "Banco"
    ui::SpeedButton* b_banco;
    ui::Label* Label5;  // the bank's name, "<Todos>" for none
    ui::DateEdit* DataBase;  // "Data Base"
    ui::CurrencyEdit* boleto_1;  // "Nro. 1º Boleto"
    ui::CurrencyEdit* boleto_2;  // "Confirme Nro. 1º Boleto"
    ui::SpeedButton* b_Sair;
    ui::SpeedButton* b_imprime;  // "&Imprimir"
    ui::SpeedButton* B_ImpressaoLaser;  // "Impressão a &Laser"
    textprint::TRDprint* RDprint;

    data::Query Q_Nota;
    data::DataSource DS_Nota;
    data::Query Q_NotaZizevidi;
    data::Query Q_Nota_Avulsa;
    data::Query Q_Indice;
    data::Query Q_SequenciaBoleto;
    data::Query Q_Impressao_Boleto;
    data::Query Q_Impressao_Boleto_Avulsa;
    data::Query Q_Parametros;
    // Laser slips.
    std::unique_ptr<data::Query> Q_Impressao_Boleto_Laser;
    std::unique_ptr<data::Query> Q_Impressao_Boleto_Avulsa_Laser;
    std::unique_ptr<data::Query> Q_AgenciaBoleto;
    std::unique_ptr<data::Query> Q_DadosCedente;
    std::unique_ptr<data::Query> Q_Observacao_Banco;
    std::unique_ptr<data::Query> Q_ParametrosFinanceiro;
    cobranca::TgbTitulo gbBoleto;
    std::unique_ptr<cobranca::ContaCorrente> CobreBemX;

    int Empresa = 0;
    QString Metodo_Faturamento;
    QString Calculo_Mora;
    QString Calculo_Multa;
    QString RamoAtividade;
    QString clausula_in;
    QVariant banco;
    QString sql_impressao_boleto;
    QString sql_boleto_laser;
    QString sql_boleto_avulso;
    // The title being printed on plain paper.
    QString NumeroBoletoTitulo;
    QVariant Seq_Titulo;
    QVariant Codigo_Banco;
    QVariant Banco_Correspondente;
    QVariant conta_correspondente;
    QVariant banco_NN;
    QVariant sequencial_conta;
    QString CaminhoExe;

    void FormShow(ui::Component& sender);
    void CheckBox1Click();
    void CurrencyEdit1Exit();
    void b_bancoClick();
    void b_imprimeClick();
    // Slips on plain paper, title by title, each with its nosso número.
    void B_ImpressaoLaserClick();
    // True when the bank's (or account's) range of slip numbers is exhausted; warns when it ends or is
    // about to end.
    bool AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente);

  private:
    void CriaConsultasLaser();
    void ImprimeTituloLaser(data::Query& t);
    void PreencheGbBoleto(data::Query& t);
    void ImprimeCobreBemX(data::Query& t);
    // The bank's (or account's) slip observation with its placeholders filled; Null when it has none.
    QVariant ObservacaoBanco(data::Query& t, const QVariant& banco);
    bool laser_ = false;
};

extern TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao;
