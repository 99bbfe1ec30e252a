/*
 * Declares a dialog built on the TF_DetailGrid5 base, which reaches it through the overridden
 * FormShow, B_NovoClick and B_GravaClick. Data-bound controls are grouped by kind of document
 * under one page control, with plain buttons beside some of them for lookups. The enter, exit and
 * click handlers work on shared state kept in the form: the last search's text and result, and
 * remembered earlier values. The form also holds one query of its own, for the document model
 * list.
 */
#pragma once
// "Detalhes Documentos Relacionados": one related document of an incoming note, edited on the detail
// screen's q_DocumentosRelacionados. Only the page of the note's kind of related documents is shown;
// the rules that decide whether the row may be saved are the list's own and run in the save.
//
//     auto* f = new TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(this, &DS_DocumentosRelacionados);
//     f->NovoRegistro(&q_DocumentosRelacionados);   // or AlteraRegistro; then Free()

#include <memory>
#include <vector>

#include "core/C_DetailGrid5.h"
#include "core/U_Pesquisa.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace data {
// A forward declaration is enough for the pointers below, but deleting a DataSource needs the
// complete type.
class DataSource;
}

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(ui::Component* owner, data::DataSource* documentos);
    // Defined out of line so that the deletes made by fontes_ are compiled where DataSource is
    // complete. Members are destroyed before the base destructor runs, so the base must not rely
    // on them by then.
    ~TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo() override;
    // A hand-written literal: renaming the class does not update it.
    QString ClassName() const override { return QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"); }

    // The control pointers have no initialiser here, so none may be read before it is assigned.
    ui::PageControl* pc_Notas;
    ui::TabSheet* ts_nota_entrada;
    ui::TabSheet* ts_nota_saida;
    ui::TabSheet* TabNFP;
    ui::TabSheet* TabNP;
    ui::TabSheet* TabCTe;

    // Nota Entrada
    ui::DBEdit* edt_cnpj_ne;
    ui::SpeedButton* b_cnpj_ne;
    ui::DBEdit* edt_numero_nota_ne;
    ui::SpeedButton* b_numero_nota_ne;
    ui::DBEdit* edt_especie_ne;
    ui::DBEdit* edt_serie_ne;
    ui::DBEdit* edt_chave_ne;
    ui::DBEdit* edt_data_entrada_ne;
    ui::Label* lbl_valor_rateio;
    ui::DBEdit* edt_valor_rateio;
    // Nota Saída
    ui::DBEdit* edt_romaneio_ns;
    ui::SpeedButton* b_romaneio_ns;
    ui::DBEdit* edt_numero_nota_ns;
    ui::SpeedButton* b_numero_nota_ns;
    ui::DBEdit* edt_cliente_ns;
    ui::DBEdit* edt_especie_ns;
    ui::DBEdit* edt_serie_ns;
    ui::DBEdit* edt_chave_ns;
    // Recebimento de Gado
    ui::DBEdit* edt_fornecedor_rg;
    ui::DBEdit* edt_nota_rg;
    ui::DBEdit* edt_recebimento_rg;
    // Nota Fiscal Produtor
    data::Query Q_modeloDocumentoFiscal;
    data::DataSource* DS_modeloDocumentoFiscal;
    ui::DBLookupComboBox* cbModeloDocumentoFiscal;
    ui::DBEdit* edt_especie_np;
    ui::DBEdit* edt_chave_np;
    ui::DBEdit* edt_numero_np;
    ui::DBEdit* edt_serie_np;
    ui::DBEdit* edt_pecuarista_np;
    ui::DBEdit* edt_nome_pecuarista_np;
    ui::DBEdit* edt_propriedade_np;
    ui::DBEdit* edt_desc_propriedade_np;
    ui::DBDateEdit* edtDataEmissaoNP;
    // CT-e
    ui::DBEdit* edtNumeroCTe;
    ui::DBEdit* edt_especie_cte;
    ui::DBEdit* edt_serie_cte;
    ui::DBEdit* edt_chave_cte;
    ui::DBEdit* edt_data_emissao_cte;

    // Starts as an invalid QVariant, for which isNull() is true until something is assigned.
    QVariant result;
    QVariant nota_entrada_relacionada;
    QVariant nota_saida_relacionada;
    QString sql_busca;
    // Null strings at first; QString's == treats null and empty as equal, so an unset value
    // matches a blank one.
    QString seq_anterior, seq_atual, cgc_anterior, cgc_atual, rom_anterior, rom_atual;
    // Numeric, unlike the strings above: its initial 0 cannot be told apart from a real 0.
    double vPecuaristaOld = 0;
    // A loading list was related: the dialog closes once the row is saved.
    bool fecharAposGravar = false;

    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    void limparCampos();
    void b_pesquisaClick(ui::DBEdit* edt_resultado, const QString& sql, const ValoresPesquisa& valores,
                         int return_field, ui::Component& sender);

    void edt_cnpj_neEnter();
    void edt_cnpj_neExit();
    void edt_numero_nota_neEnter();
    void edt_numero_nota_neExit();
    void b_numero_nota_neClick(ui::Component& sender);
    void edt_romaneio_nsEnter();
    void edt_romaneio_nsExit();
    void edt_numero_nota_nsEnter();
    // Takes a pointer where the click handlers take a reference, so the signature admits a null
    // sender.
    void edt_numero_nota_nsExit(ui::Component* sender);
    void cbModeloDocumentoFiscalCloseUp();
    ui::SpeedButton* b_fornecedor_rg;
    ui::SpeedButton* b_nota_rg;
    ui::SpeedButton* b_recebimento_rg;
    void b_fornecedor_rgClick(ui::Component& sender);
    void edt_fornecedor_rgExit();
    void b_nota_rgClick(ui::Component& sender);
    void edt_nota_rgExit();
    void b_recebimento_rgClick(ui::Component& sender);
    void edt_recebimento_rgExit();
    ui::DBEdit* edt_serie_rg;
    ui::DBEdit* edt_valor_rg;
    ui::SpeedButton* b_pecuarista_np;
    ui::SpeedButton* b_propriedade_np;
    ui::SpeedButton* b_cte;
    void b_cnpj_neClick(ui::Component& sender);
    void b_romaneio_nsClick(ui::Component& sender);
    void b_numero_nota_nsClick(ui::Component& sender);
    void edt_pecuarista_npEnter();
    void edt_pecuarista_npExit();
    void b_pecuarista_npClick(ui::Component& sender);
    void edt_propriedade_npExit();
    void b_propriedade_npClick(ui::Component& sender);
    void b_cteClick(ui::Component& sender);
    void edtNumeroCTeEnter();
    void edtNumeroCTeExit();

  private:
    // Returns a reference, so a dataset must exist when it is called. Being const protects only
    // the form's members: the row returned can still be changed.
    data::Dataset& Linha() const;
    data::Field* Campo(const char* nome) const;
    void Cinza(ui::Control* c, bool cinza);
    // Owns its sources. Declared last, it is destroyed first, so its sources are gone before
    // Q_modeloDocumentoFiscal is; keep that order if members are moved.
    std::vector<std::unique_ptr<data::DataSource>> fontes_;
};
