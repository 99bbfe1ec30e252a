#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; until then this keeps the names and records every call.

#include <QStringList>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBCheckBox;
class PageControl;
class TabSheet;
class DBEdit;
class DBDateEdit;
class DBRadioGroup;
}  // namespace ui
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
class TF_NotaEntradaDetalheItemAdicao_Novo;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"); }

    // Acts only while MainTable is open and in edit or insert: the register's current note's company,
    // products total, discounts, expenses and freight go into the current item row.
    void Valor_Unitario(ui::Component& sender);
    // The same note totals, for the item editor's own recomputation.
    void RecalculaTotaisNotaEntrada();

    // One line per call: "Valor_Unitario <item key>" or "RecalculaTotaisNotaEntrada <item key>".
    QStringList Chamadas;

    // 1: the item brings in a fixed asset; its operation ("A" acquisition, "R" return, "T" transfer).
    int controle_patrimonial = 0;
    QString vOperacaoControlePatrimonial;
    bool ClickAdiciona = false;

    // The item's cost lines (its material, warehouse and note), their trip expenses, the item's totals
    // of distribution and the industrial maintenance orders the note's purchase requests name.
    data::Query Q_Objeto_Custo_Empenho;
    data::UpdateSQL UPD_Objeto_Custo_Empenho;
    data::DataSource DS_Objeto_Custo_Empenho;
    data::Query Q_Viagem_Despesa;
    data::Query Q_Total_Custo;
    data::DataSource DS_Total_Custo;
    data::Query Q_VerificaOrdemServicoIndustrial;
    // The item row the check box "Aplicação Direta" shows.
    data::DataSource DS_Item;
    ui::DBCheckBox* cbTipoAplicacao = nullptr;
    // The line's value when the cost dialog opened; the item's unit cost before a line was posted.
    double ValorAntigo = 0;
    double ValorUnitarioAntigo = 0;

    // Reopens the cost lines, their trip expenses and the totals for MainTable's current item.
    void AbreObjetoCusto();
    void ReabreTotalCusto();
    // The item's material belongs to the fuel family of the note's company's fleet parameters.
    bool MaterialFamiliaCombustivel();
    // The cost-line grid's "Adiciona", "Modifica" and "Exclui   ".
    void AdicionaObjetoCusto();
    void ModificaObjetoCusto();
    void ExcluiObjetoCusto();
    void Q_Objeto_Custo_EmpenhoAfterInsert();
    void Q_Objeto_Custo_EmpenhoBeforePost();

    // The page "Importação": the import declaration ("Declaração de Importação") and its values ("Valores"),
    // where the header detail's item save points to a missing field.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TS_Importacao = nullptr;
    ui::PageControl* pgcImportacao = nullptr;
    ui::TabSheet* tsDeclaracaoImportacao = nullptr;
    ui::TabSheet* tsValoresImportacao = nullptr;
    ui::DBRadioGroup* cxDBRadioGroup2 = nullptr;
    ui::DBEdit* edtNumeroDI = nullptr;
    ui::DBDateEdit* edtDataRegistroDI = nullptr;
    ui::DBEdit* edtExportador = nullptr;
    ui::DBEdit* DBEdit66 = nullptr;
    ui::DBEdit* edtLocalDesembaraco = nullptr;
    ui::DBDateEdit* edtDataDesembaraco = nullptr;
    ui::DBEdit* edtBaseCalculoImportacao = nullptr;
    ui::DBEdit* edtDespesasAduaneiras = nullptr;
    ui::DBEdit* edtIOF = nullptr;

    // The additions of the item's import declaration (parameter sequencial_item_entrada) with the
    // manufacturer's name and supplier code; edited in F_Adicao, created and released with this screen.
    data::Query Q_Adicao;
    data::UpdateSQL U_Adicao;
    data::DataSource DS_Adicao;
    TF_NotaEntradaDetalheItemAdicao_Novo* F_Adicao = nullptr;
    void Q_AdicaoAfterInsert(data::Dataset& dataset);
    void Q_AdicaoBeforePost(data::Dataset& dataset);

  private:
    void CopiaTotaisNota();
    void CriaPaginaImportacao();

  public:
    // Tax situation and ICMS entries
    // verifica_situacao runs only while set: from the show's tax step on (the XML saves never show it).
    bool executaVerificaSituacao = false;
    double Cfop_Old = 0;
    double CFOP_new = 0;
    QString sit_trib_Old, sit_trib_New;
    QString sit_trib_pis_cofins_old, sit_trib_pis_cofins_new, sitTribIPIOld, sitTribIPINew;
    double aliq_Old = 0, aliq_New = 0, aliq_red_Old = 0, aliq_red_New = 0;
    double base_Old = 0, base_New = 0, valor_icms_old = 0, valor_icms_new = 0;
    // Tax type of the current ICMS CST (-1: the item had none on show).
    int V_CodigoTipoTributacao = -1;
    // The CST last classified by verifica_situacao.
    int V_Codigo_TipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    bool V_TributacaoMonofasica = false;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    bool V_CteDifal = false;
    int V_Categoria_CreditaICMS = 0;
    int V_Categoria_CreditaIPI = 0;
    // Book-observation lock: set by CST "090" of a transfer or special-regime category.
    bool vHabilitaCheck = false;
    bool vImpostoEntradaAutomatico = false;
    // The CFOP's smallest allowed PIS/COFINS credit base and type with their descriptions.
    data::Query Q_BaseCreditoCFOP;

    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                           const QString& situacao_pis_cofins, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    // The same with the item's own three situations.
    void verifica_situacao(bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi,
                           bool atualiza_valor_ipi, bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                           bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss,
                           bool atualiza_valor_desoneracao);
    // False for an import or complement category (or no stored note): a typed base is kept.
    bool BuscaBaseICMS();
    void MarcaCreditosPorSituacao(int tipoIcms, int substituicao, int incideCustoMedio, int tipoPisCofins,
                                  int tipoIpi);

    void DBEdit18Enter(ui::Component& sender);
    void DBEdit18Exit(ui::Component& sender);
    void DBEdit18KeyDown(ui::Component& sender, int& key);
    void b_cfopClick(ui::Component& sender);
    void DBEdit20Enter(ui::Component& sender);
    void DBEdit20Exit(ui::Component& sender);
    void DBEdit20KeyDown(ui::Component& sender, int& key);
    void DBEdit20KeyPress(ui::Component& sender, QChar& key);
    void b_STributariaClick(ui::Component& sender);
    void DBEdit4Enter(ui::Component& sender);
    void DBEdit4Exit(ui::Component& sender);
    void DBEdit16Enter(ui::Component& sender);
    void DBEdit16Exit(ui::Component& sender);
    void DBEdit43Enter(ui::Component& sender);
    void DBEdit43Exit(ui::Component& sender);
    void DBEdit44Enter(ui::Component& sender);
    void DBEdit44Exit(ui::Component& sender);
    void DBEdit44Change(ui::Component& sender);
    void PageControl4Change(ui::Component& sender);
    void btnVisualizaRegrasImpostosClick(ui::Component& sender);
    void ValidaTrocaTributacaoMonofasica();
    void AtualizaICMSDestacado();
    void HabilitaICMSDestacado(int tipoTributacao);
    void HabilitaAbaDifal();
    void LigaIcms();

    // filled in by its own topic; neutral answer until then
    double Redonda(double valor, int decimais);
    void chkLiberadoICMSClick(ui::Component* sender);
    void cbIcmsClick(ui::Component* sender);
    void CBICMSSTClick(ui::Component* sender);
    void cbIpiClick(ui::Component* sender);
    void cbPisClick(ui::Component* sender);
    void cbCofinsClick(ui::Component* sender);
    void dbCheckImprimeObsLivrosClick(ui::Component* sender);
    void RecalculaDifalItem();
    void CalculaDifalItem();
    void DeduzIcmsFecpBasePisCofins(double frete, double desconto, double despesas, double mercadoria);
    int PossuiLiminarExclusaoIcms();
    void HabilitaDesoneracao(double regimeEspecial);
    void CalculaDesoneracao();
    void CarregaAliquotasMonofasicas();
    void CalculaICMSMonofasico();
    void AjustaRotulosMonofasico();

  private:
    // The screen's control of that name, or nullptr.
    template <class T = ui::Control>
    T* Controle(const QString& nome) const {
        return Find<T>(nome);
    }
    // The entry category's switch (0 when null or no category).
    int CategoriaImposto(const char* coluna);
    bool CategoriaTransferenciaRegime();
    bool ItemEditando() const;
    // Resets the value release box: unchecked when checked, else its click runs so the value is recomputed.
    void ReiniciaLiberacao(const QString& caixa);
    bool Liberado(const QString& caixa) const;
    double NumeroCampo(const char* campo) const;
    double ValorEntrada(const QString& edit, const char* campo) const;
    void Foca(const QString& nome);
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
