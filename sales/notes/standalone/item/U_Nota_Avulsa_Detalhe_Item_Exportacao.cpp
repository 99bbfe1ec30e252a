// Item detail of a typed note: the export page. An indirect export names the incoming notes the goods
// were bought with, a batch export the remittance notes that formed the batch; each tie carries the
// export registration (R.E.) and the quantity, and the ties must add up to the item's quantity.

#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_item_exportacao.h"

#include <array>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"
#include "sales/notes/standalone/item/U_NotaAvulsaDetalheItemExportacaoRemessa.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

// Both tie queries select these columns through %1, under the alias IE, so each row has the key
// and the fields that the statements of PreparaAtualizacao take as parameters.
const char* const kColunasVinculo =
    "IE.ID_ITEM_NOTA_EXPORTACAO, IE.SEQUENCIAL_ITEM_NOTA_SERVICO, IE.SEQUENCIAL_NOTA_ENTRADA, IE.SEQUENCIAL_NOTA_SAIDA,\n"
    "       IE.CODIGO_MATERIAL, IE.QUANTIDADE_EXPORTADA, IE.NUMERO_RE";

// Builds the write statements for one kind of tie. Only that kind's note column is written, so an
// incoming tie is inserted with SEQUENCIAL_NOTA_SAIDA null, and that null is what places it in the
// incoming list. arg fills every %1 in the text, column and parameter alike.
void PreparaAtualizacao(data::UpdateSQL& u, bool remessa) {
    const QString nota = remessa ? QStringLiteral("SEQUENCIAL_NOTA_SAIDA") : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
    u.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, %1, CODIGO_MATERIAL,\n"
                                         "  SEQUENCIAL_ITEM_NOTA_SERVICO, QUANTIDADE_EXPORTADA, NUMERO_RE)\n"
                                         "VALUES (:ID_ITEM_NOTA_EXPORTACAO, :%1, :CODIGO_MATERIAL, :SEQUENCIAL_ITEM_NOTA_SERVICO,\n"
                                         "  :QUANTIDADE_EXPORTADA, :NUMERO_RE)")
                              .arg(nota));
    u.ModifySQL().SetText(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_EXPORTACAO SET %1 = :%1, CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
                                         "  SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO,\n"
                                         "  QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE\n"
                                         " WHERE ID_ITEM_NOTA_EXPORTACAO = :OLD_ID_ITEM_NOTA_EXPORTACAO")
                              .arg(nota));
    u.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO WHERE ID_ITEM_NOTA_EXPORTACAO = :OLD_ID_ITEM_NOTA_EXPORTACAO"));
}

// The list of one kind of tie: its grid (columns: field, title) and its three buttons (name, hint).
struct Lista {
    ui::DBGrid* grade;
    ui::SpeedButton* inclui;
    ui::SpeedButton* altera;
    ui::SpeedButton* exclui;
};

ui::SpeedButton* Botao(ui::Form* tela, const QString& nome, ui::Control* pai, const QString& texto, const QString& dica, int y) {
    auto* b = new ui::SpeedButton(tela, nome, pai);
    b->SetCaption(texto);
    b->SetHint(dica);
    b->SetShowHint(true);
    b->SetBounds(744, y, 26, 24);
    return b;
}

// One builder gives both lists the same geometry. botoes must name include, change and delete in
// that order, because destinos and textos are matched to it by index.
Lista MontaLista(ui::Form* tela, ui::TabSheet* pagina, const QString& nome, data::DataSource* fonte,
                 std::initializer_list<std::pair<const char*, const char*>> colunas,
                 const std::array<std::pair<const char*, const char*>, 3>& botoes) {
    Lista l{};
    l.grade = new ui::DBGrid(tela, nome, pagina);
    l.grade->SetBounds(0, 0, 740, 280);
    l.grade->SetDataSource(fonte);
    int k = 0;
    for (const auto& [campo, titulo] : colunas) {
        auto* c = l.grade->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        // Column index 3, the fourth, holds the supplier or customer name in both lists and gets
        // 200; the others get 80. A column inserted before it would take the wide place.
        c->Width = k == 3 ? 200 : 80;
        ++k;
    }
    ui::SpeedButton** destinos[] = {&l.inclui, &l.altera, &l.exclui};
    const char* textos[] = {"+", "...", "-"};
    for (int i = 0; i < 3; ++i)
        *destinos[i] = Botao(tela, QString::fromLatin1(botoes[size_t(i)].first), pagina, QString::fromLatin1(textos[i]),
                             QString::fromUtf8(botoes[size_t(i)].second), 4 + 28 * i);
    return l;
}

}  // namespace

// Sets up the queries, their handlers and the two entry forms. It has to run before
// CriaVinculosExportacao, whose button handlers copy the form pointers created at the end here.
void TF_Nota_Avulsa_Detalhe_Item::PreparaVinculosExportacao() {
    // Ties that are not to a remittance note: a tie kept without its note still shows here, to be
    // corrected or deleted.
    Q_ItemExportacao.SQL().SetText(
        QStringLiteral("SELECT %1,\n"
                       "       NE.NOTA_ENTRADA, NE.ESPECIE, NE.SERIE, NE.DATA_ENTRADA, NE.DATA_EMISSAO,\n"
                       "       NE.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR,\n"
                       "       (SELECT SUM(IT.QUANTIDADE) FROM VELDA_MAT.ITEM_ENTRADA IT\n"
                       "         WHERE IT.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA\n"
                       "           AND IT.CODIGO_MATERIAL = IE.CODIGO_MATERIAL) QUANTIDADE\n"
                       "  FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO IE\n"
                       "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA\n"
                       "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
                       " WHERE IE.SEQUENCIAL_ITEM_NOTA_SERVICO = :sequencial_item_nota_servico\n"
                       "   AND IE.SEQUENCIAL_NOTA_SAIDA IS NULL\n"
                       " ORDER BY IE.ID_ITEM_NOTA_EXPORTACAO")
            .arg(QLatin1String(kColunasVinculo)));
    // The inner join keeps only ties with an existing outgoing note, the counterpart of the IS
    // NULL filter above. QUANTIDADE sums the lines of that note with the same material.
    // QUANTIDADE_LOTE is worked out by the database for this tie and is the ceiling
    // VinculoBeforePost compares with.
    Q_ItemExportacaoSaida.SQL().SetText(
        QStringLiteral("SELECT %1,\n"
                       "       NS.NOTA_SAIDA, NS.ESPECIE, NS.SERIE, NS.DATA_SAIDA, NS.DATA_EMISSAO,\n"
                       "       NS.CODIGO_CLIENTE || '-' || C.RAZAO_SOCIAL CLIENTE,\n"
                       "       (SELECT SUM(I.QUANTIDADE) FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
                       "         WHERE I.SEQUENCIAL_NOTA_SAIDA = IE.SEQUENCIAL_NOTA_SAIDA\n"
                       "           AND I.CODIGO_MATERIAL = IE.CODIGO_MATERIAL) QUANTIDADE,\n"
                       "       VELDA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(IE.SEQUENCIAL_NOTA_SAIDA, IE.CODIGO_MATERIAL,\n"
                       "                                                        IE.ID_ITEM_NOTA_EXPORTACAO) QUANTIDADE_LOTE\n"
                       "  FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO IE\n"
                       "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = IE.SEQUENCIAL_NOTA_SAIDA\n"
                       "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                       " WHERE IE.SEQUENCIAL_ITEM_NOTA_SERVICO = :sequencial_item_nota_servico\n"
                       " ORDER BY NS.DATA_EMISSAO")
            .arg(QLatin1String(kColunasVinculo)));
    PreparaAtualizacao(Upd_ItemExportacao, false);
    PreparaAtualizacao(upt_ItemExportacaoSaida, true);
    for (data::Query* q : {&Q_ItemExportacao, &Q_ItemExportacaoSaida}) {
        // With cached updates a posted tie waits in memory until the updates are applied, and the
        // statements of the update object then write it. The SELECT joins several tables, so the
        // row to write could not be derived from it alone.
        q->SetCachedUpdates(true);
        q->AfterInsert = [this](data::Dataset& d) { VinculoAfterInsert(d); };
        q->AfterOpen = [](data::Dataset& d) {
            // FindField gives null for a column the query does not have, where FieldByName would
            // raise, so one handler can serve both queries.
            for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
                if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("###,###0.000"));
        };
    }
    Q_ItemExportacao.SetUpdateObject(&Upd_ItemExportacao);
    Q_ItemExportacaoSaida.SetUpdateObject(&upt_ItemExportacaoSaida);
    // The flag tells the shared check which list it serves: remittance ties are also held against
    // the batch quantity, and only incoming ties get the focus moved to the refused edit.
    Q_ItemExportacao.BeforePost = [this](data::Dataset& d) { VinculoBeforePost(d, false); };
    Q_ItemExportacaoSaida.BeforePost = [this](data::Dataset& d) { VinculoBeforePost(d, true); };
    F_Nota_Avulsa_Detalhe_item_exportacao = new TF_Nota_Avulsa_Detalhe_item_exportacao(this, &DS_ItemExportacao);
    F_NotaAvulsaDetalheItemExportacaoRemessa = new TF_NotaAvulsaDetalheItemExportacaoRemessa(this, &ds_ItemExportacaoSaida);
}

void TF_Nota_Avulsa_Detalhe_Item::CriaVinculosExportacao() {
    const Lista entradas = MontaLista(this, tbNotaEntrada, QStringLiteral("DBGrid_ItemExportacao"), &DS_ItemExportacao,
                                      {{"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_ENTRADA", "Documento"},
                                       {"FORNECEDOR", "Fornecedor"}, {"DATA_ENTRADA", "Emissão"}, {"QUANTIDADE", "Qtd. Compra"},
                                       {"QUANTIDADE_EXPORTADA", "Qtd. Exportada"}, {"NUMERO_RE", "Nro. RE"}},
                                      {{{"btnincluiNEEXP", "Inclui Nota Referenciada"},
                                        {"btnAlteraItemExp", "Altera Nota Relacionada de exportação"},
                                        {"btnexcluiItemExp", "Exclui Nota Relacionada de Exportação"}}});
    DBGrid_ItemExportacao = entradas.grade;
    btnincluiNEEXP = entradas.inclui;
    btnAlteraItemExp = entradas.altera;
    btnexcluiItemExp = entradas.exclui;
    const Lista remessas = MontaLista(this, tbNotaSaidaRef, QStringLiteral("DBGrid_ItemExportacaoSaida"), &ds_ItemExportacaoSaida,
                                      {{"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_SAIDA", "Documento"},
                                       {"CLIENTE", "Cliente"}, {"DATA_EMISSAO", "Emissão"}, {"QUANTIDADE_LOTE", "Qtde Lote"},
                                       {"QUANTIDADE_EXPORTADA", "Qtde Exportada"}, {"NUMERO_RE", "Nro. RE"}},
                                      {{{"btnAddNFRemessaLote", "Inclui Nota Referenciada de Remessa"},
                                        {"btnAlterarSaidaRef", "Altera Nota Relacionada de Remessa"},
                                        {"btnExcluirRemessaLote", "Exclui Nota Relacionada de Remessa"}}});
    DBGrid_ItemExportacaoSaida = remessas.grade;
    btnAddNFRemessaLote = remessas.inclui;
    btnAlterarSaidaRef = remessas.altera;
    btnExcluirRemessaLote = remessas.exclui;

    auto* entrada = F_Nota_Avulsa_Detalhe_item_exportacao;
    auto* remessa = F_NotaAvulsaDetalheItemExportacaoRemessa;
    // Each button goes through AcaoExportacao, which saves a pending item before the entry form is
    // called and reads the list again afterwards. The pointer is captured by value, so the handler
    // keeps the form that existed when it was set.
    btnincluiNEEXP->OnClick = [this, entrada](ui::Component&) {
        AcaoExportacao(Q_ItemExportacao, [this, entrada] { entrada->NovoRegistro(&Q_ItemExportacao); });
    };
    btnAlteraItemExp->OnClick = [this, entrada](ui::Component&) {
        AcaoExportacao(Q_ItemExportacao, [this, entrada] { entrada->AlteraRegistro(&Q_ItemExportacao); });
    };
    btnexcluiItemExp->OnClick = [this, entrada](ui::Component&) {
        AcaoExportacao(Q_ItemExportacao, [this, entrada] { entrada->ExcluiRegistro(&Q_ItemExportacao, true, 0); });
    };
    btnAddNFRemessaLote->OnClick = [this, remessa](ui::Component&) {
        AcaoExportacao(Q_ItemExportacaoSaida, [this, remessa] { remessa->NovoRegistro(&Q_ItemExportacaoSaida); });
    };
    btnAlterarSaidaRef->OnClick = [this, remessa](ui::Component&) {
        AcaoExportacao(Q_ItemExportacaoSaida, [this, remessa] { remessa->AlteraRegistro(&Q_ItemExportacaoSaida); });
    };
    // This copies the handler, so it must stand after the assignment to btnAlterarSaidaRef; placed
    // earlier it would copy an empty one.
    DBGrid_ItemExportacaoSaida->OnDblClick = btnAlterarSaidaRef->OnClick;
    btnExcluirRemessaLote->OnClick = [this, remessa](ui::Component&) {
        AcaoExportacao(Q_ItemExportacaoSaida, [this, remessa] { remessa->ExcluiRegistro(&Q_ItemExportacaoSaida, true, 0); });
    };
    pgExportacao->OnChange = [this](ui::Component&) { pgExportacaoChange(); };
}

// A new parameter value takes effect only on opening, hence the close first. The item's key is
// read at this moment, so the list follows the current item record.
void TF_Nota_Avulsa_Detalhe_Item::AbreVinculos(data::Query& vinculos) {
    vinculos.Close();
    vinculos.ParamByName(QStringLiteral("sequencial_item_nota_servico"))->SetValue(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
    vinculos.Open();
}

// Decides from the settings and the note's order category whether the item shows the export page
// and which tie lists it has. A return with the page hidden also turns ValidaQuantidadeExportada
// off, as that method checks only what is visible.
void TF_Nota_Avulsa_Detalhe_Item::ConfiguraAbaExportacao() {
    // 1.
    const QVariant usa = LeConfiguracao(QStringLiteral("UTILIZA_EXPORTACAO"));
    if (usa.isValid() && !usa.isNull() && usa.toDouble() != 0) {
        TabSheetExport->SetTabVisible(false);
        return;
    }
    // 2.
    auto C = std::make_unique<data::Query>(&Data_Base());
    C->SQL().SetText(QStringLiteral("SELECT SUB_OPERACAO, NVL(VENDA_EXPORTACAO_INDIRETA, 0) INDIRETA, NVL(VENDA_EXPORTACAO_LOTE, 0) LOTE\n"
                                    "  FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    C->ParamByName(QStringLiteral("categoria"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    C->Open();
    // IsEmpty is tested first because a note without a matching category has no row to read. A
    // category whose SUB_OPERACAO is not EXP gets no export page.
    if (C->IsEmpty() || C->FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString() != QLatin1String("EXP")) {
        TabSheetExport->SetTabVisible(false);
        return;
    }
    // 3.
    TabSheetExport->SetTabVisible(true);
    const bool indireta = C->FieldByName(QStringLiteral("INDIRETA"))->AsInteger() == 1;
    const bool lote = C->FieldByName(QStringLiteral("LOTE"))->AsInteger() == 1;
    // An export that is neither indirect nor batch keeps the page but has no notes to name; hiding
    // pgExportacao also exempts the item from the quantity check.
    if (!indireta && !lote) {
        pgExportacao->SetVisible(false);
        return;
    }
    // 4.
    pgExportacao->SetVisible(true);
    tbNotaEntrada->SetTabVisible(indireta);
    tbNotaSaidaRef->SetTabVisible(lote);
    // A category may carry both flags, and then both lists are opened; a list not in use is not
    // read.
    if (indireta) AbreVinculos(Q_ItemExportacao);
    if (lote) AbreVinculos(Q_ItemExportacaoSaida);
}

void TF_Nota_Avulsa_Detalhe_Item::pgExportacaoChange() {
    AbreVinculos(pgExportacao->ActivePage() == tbNotaEntrada ? Q_ItemExportacao : Q_ItemExportacaoSaida);
}

void TF_Nota_Avulsa_Detalhe_Item::AcaoExportacao(data::Query& vinculos, const std::function<void()>& acao) {
    // The tie refers to the item by its key: the item is saved before it is tied.
    if (Editando()) {
        // The qualified name calls the base class's Grava directly, not an override in this class.
        // Edit then puts the record back in edit mode so the user can go on typing. If the save
        // raises, the action does not run and no tie is made to an unsaved item.
        TF_DetailGrid2::Grava();
        Item().Edit();
    }
    struct Reabre {
        TF_Nota_Avulsa_Detalhe_Item* tela;
        data::Query& vinculos;
        // The list is read again when acao returns and also when it raises, so the grid does not
        // keep rows from before the action. An exception leaving a destructor would end the
        // program, so a failed reopening is swallowed and the action's own error goes on to the
        // caller.
        ~Reabre() {
            try {
                tela->AbreVinculos(vinculos);
            } catch (...) {
            }
        }
    } reabre{this, vinculos};
    acao();
}

// Fills in what the user does not type: a key from the sequence, the link to the item and the
// material. The item carries a product code while ties are kept by material, hence the lookup in
// PRODUTO. The link needs the item's key, which is why AcaoExportacao saves first.
void TF_Nota_Avulsa_Detalhe_Item::VinculoAfterInsert(data::Dataset& vinculos) {
    vinculos.FieldByName(QStringLiteral("ID_ITEM_NOTA_EXPORTACAO"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_NOTA_EXPORTACAO")));
    vinculos.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->SetValue(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
    vinculos.FieldByName(QStringLiteral("CODIGO_MATERIAL"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("CODIGO_PRODUTO"),
                                   Campo("CODIGO_PRODUTO")->Value()));
}

void TF_Nota_Avulsa_Detalhe_Item::VinculoBeforePost(data::Dataset& vinculos, bool remessa) {
    // recusa does not return: Abort raises and the post is given up, so each check can count on
    // the ones before it. For a remittance the focus is skipped, and since !remessa is tested
    // first, the nullptr passed in step 3 is not dereferenced.
    auto recusa = [&](const QString& texto, ui::Control* foco) {
        ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (!remessa && foco->CanFocus()) foco->SetFocus();
        rtl::Abort();
    };
    // 1.
    if (vinculos.FieldByName(QStringLiteral("NUMERO_RE"))->AsString().trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"),
               F_Nota_Avulsa_Detalhe_item_exportacao->DBE_NumeroRE);
    // 2.
    const double quantidade = vinculos.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->AsFloat();
    if (quantidade <= 0)
        recusa(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"),
               F_Nota_Avulsa_Detalhe_item_exportacao->DBE_Quantidade_Exportada);
    // 3.
    if (remessa && ComparaDecimais(3, quantidade,
                                   vinculos.FieldByName(QStringLiteral("QUANTIDADE_LOTE"))->AsFloat()) > 0)
        recusa(QStringLiteral("Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por favor "
                              "verifique!"),
               nullptr);
}

// Stops the item when its ties do not add up to its quantity. Nothing is checked while the export
// page or its lists are hidden, the state ConfiguraAbaExportacao leaves for items that need no
// ties.
void TF_Nota_Avulsa_Detalhe_Item::ValidaQuantidadeExportada() {
    if (!TabSheetExport->TabVisible() || !pgExportacao->Visible()) return;
    // 1. A weighed item (its unit KG in either case, as the recalculation reads it) exports its weight.
    const bool porPeso = Campo("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper() == QLatin1String("KG");
    // An item in KG with quantity 2 and weight 50 needs ties adding up to 50, not 2.
    const double q = porPeso ? Valor("PESO") : Valor("QUANTIDADE");
    // 2.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // The sum comes from the table, so only ties already written count, incoming and remittance
    // together. An aggregate without GROUP BY returns one row even with no ties, and NVL makes
    // that 0, so an item of 5 without ties is refused.
    Q->SQL().SetText(QStringLiteral("SELECT NVL(ROUND(SUM(QUANTIDADE_EXPORTADA), 3), 0) TOTAL FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO\n"
                                    " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :item"));
    Q->ParamByName(QStringLiteral("item"))->SetValue(Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value());
    Q->Open();
    const double total = Q->FieldByName(QStringLiteral("TOTAL"))->AsFloat();
    // Both sides are compared at three decimals, the precision of the rounded sum, so tiny binary
    // remainders do not count as a difference. Ties of 6 and 3.5 against an item of 10 give 9.5,
    // reported as menor.
    const int diferenca = ComparaDecimais(3, total, q);
    if (diferenca == 0) return;
    // 3. and 4.
    ui::MessageDlg(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 que a quantidade do "
                                  "item da Nota! Quantidade exportada:%2, Quantidade do item:%3.  Por Favor verifique!")
                       .arg(diferenca > 0 ? QStringLiteral("maior") : QStringLiteral("menor"), rtl::FloatToStr(total), rtl::FloatToStr(q)),
                   ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    // The abort is what refuses the item; without it the message would show and the caller would
    // simply go on.
    rtl::Abort();
}
