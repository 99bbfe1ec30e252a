#pragma once
// TF_Instrucao_Titulo ("Instruções"): collection instructions given to one or many open receivable
// titles. The upper part picks the instruction (and, for a species change, the new billing species, the
// local company and the current account); the title list searches open titles of every company; the
// lower list gathers the instruction rows that "&Confirmar" writes into VELDA_FIN.INSTRUCAO_TITULO in
// one transaction. With `devolucao` the goods-return wizard drives it: the caller supplies the title
// list, the instruction is proposed from the return, every instruction is related to the return and the
// screen opens, commits and rolls back no transaction.

#include <QMap>
#include <QVariant>
#include <vector>

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class ComboBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Edit;
class GroupBox;
class Label;
class Panel;
class RadioButton;
class SpeedButton;
}  // namespace ui

class TF_Instrucao_Titulo_Detalhe;

// One current account with its bank and branch.
class TContaCorrente {
  public:
    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    QString descricaoConta;
    QString nomeBanco;
    QString codigoAgencia;
    QString nomeAgencia;

    void carregaDados(double sequencial);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// What return mode reads from the goods-return screen; the wizard fills it before showing the screen.
struct DadosDevolucaoInstrucao {
    int tipo_devolucao = 0;  // 0..8, as the return screen's kind choice
    int abrangencia = 0;     // 0 "Parcial", 1 "Integral"
    bool quebra_peso = false;
    QString composicao;  // COMPOSICAO of the representative's commission type
    int agrupado = 0;    // 1: invoiced inside a grouping order
    QVariant sequencial_pedido;
    double total_desconto = 0;
    double total_desconto_2 = 0;
    double total_valor_icms_st = 0;
    double total_geral = 0;
    double desconto_sobrepreco = 0;
    QVariant codigo_instrucao_integral;  // of the return parameters
};

// The cents of an amount, rounding up from a third decimal of 5: 10.125 -> 10.13, 10.124 -> 10.12.
double Truncar(double valor);

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Instrucao_Titulo(ui::Component* owner);
    ~TF_Instrucao_Titulo() override;
    QString ClassName() const override { return QStringLiteral("TF_Instrucao_Titulo"); }

    bool devolucao = false;
    double valor_total = 0;
    TContaCorrente* contaCorrenteSelecionada = nullptr;
    // The return the instructions given in return mode are related to.
    QVariant id_devolucao_pedido;
    DadosDevolucaoInstrucao dados_devolucao;

    data::Query Q_Titulo;
    data::DataSource DS_Titulo;
    data::Query Q_Auxiliar;
    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_Parametro;
    data::Query Q_Parametros_Financeiro;
    data::Query Q_Atualiza_Titulo;
    data::MemoryDataset Q_Instrucao;
    data::DataSource DS_Instrucao;
    // The period and closed-loading-list texts of the title list.
    QString Q_Titulo_Vencimento;
    QString Q_Titulo_Emissao;
    QString Q_PastasFechadas;

    TF_Instrucao_Titulo_Detalhe* F_Detalhe = nullptr;

    ui::Panel* Panel1;
    ui::Edit* Edit_Instrucao;
    ui::SpeedButton* b_instrucao;
    ui::Label* Lb_Instrucao;
    ui::Edit* Edit_Especie;
    ui::SpeedButton* b_especie;
    ui::Label* Lb_Especie;
    ui::Panel* pnlContaCorrente;
    ui::Edit* EdtEmpresaLocal;
    ui::SpeedButton* b_pesquisaEmpresaLocal;
    ui::Label* lblDescricaoEmpresaLocal;
    ui::Edit* EdtContaCorrente;
    ui::SpeedButton* b_pesquisaContaCorrente;
    ui::Label* lblDescricaoContaCorrente;
    ui::Label* lblDescricaoBanco;
    ui::Label* lblDescricaoAgencia;

    ui::Panel* Panel2;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    ui::Edit* Word_Search;
    ui::RadioButton* rbMaiusculas;
    ui::RadioButton* rbMinusculas;
    ui::RadioButton* rbIdentico;
    ui::SpeedButton* B_Pesquisa;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* b_seleciona;
    ui::CheckBox* CheckBox1;
    ui::DateEdit* DataInicial;
    ui::DateEdit* DataFinal;
    ui::RadioButton* rbVencimento;
    ui::RadioButton* rbEmissao;
    ui::CheckBox* CheckBox2;
    ui::CheckBox* cbEspecie;
    ui::Edit* edEspecie;
    ui::SpeedButton* SpeedButton1;
    ui::Label* lbEspecie;

    ui::GroupBox* GroupBox1;
    ui::DBGrid* DBGrid1;
    ui::Panel* Panel3;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_remove;
    ui::SpeedButton* b_confirmar;
    ui::GroupBox* GroupBox2;
    ui::DBGrid* DBGrid2;
    ui::Label* Label5;
    ui::Label* Label6;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action);

    void b_instrucaoClick(ui::Component& sender);
    void Edit_InstrucaoExit(ui::Component& sender);
    void b_especieClick(ui::Component& sender);
    void Edit_EspecieExit(ui::Component& sender);
    void b_adicionaClick(ui::Component& sender);
    void b_removeClick(ui::Component& sender);
    void b_confirmarClick(ui::Component& sender);
    void B_PesquisaClick(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void b_selecionaClick(ui::Component& sender);
    void CheckBox1Click(ui::Component& sender);
    void CheckBox2Click(ui::Component& sender);
    void cbEspecieClick(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);
    void edEspecieExit(ui::Component& sender);
    void DBGrid1TitleClick(const QString& campo);

    void Montar_SQL_Titulo();
    void Atualiza_Dados();
    // The keys of the instructions this screen wrote since it was shown (return mode).
    const std::vector<double>& InstrucoesGravadas() const { return instrucoes_gravadas; }

  private:
    QString sql_anterior_titulo;
    QString sql_apos_pesquisa;
    QString sql_apos_pesquisa2;
    QString filtro_pesquisar_incluir;
    QString palavra;
    QMap<QString, double> listados;  // the keys already in the instruction list, as :LISTADOn
    bool especie_alterada = false;   // the row being added changes the billing species  // the search word of the filter line, bound as :PALAVRA
    std::vector<double> instrucoes_gravadas;
    std::vector<double> titulos_gravados;

    void SelecionaEmpresaLocal(bool ComPesquisa);
    bool SelecionaContaCorrente(bool ComPesquisa);
    void LimpaConta();
    QString TextoBase() const;
    QString LinhaFiltro(data::Query& destino);
    void Parametros(data::Query& q);
    void AbreTitulos(const QString& sql);
    void PreparaComplemento(const data::Query& instrucao);
    void ComplementoDevolucao();
    void PreencheLinha();
    void AtualizaTotal();
    void PropoeInstrucao();
    bool ComContaVisivel() const;
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;
