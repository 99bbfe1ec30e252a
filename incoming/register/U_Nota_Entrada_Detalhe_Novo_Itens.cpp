// TF_Nota_Entrada_Detalhe_Novo: the items tab. The item rows of the note with their selection mark, the
// select-all walk, the code/description search, and the delete walk with its questions.

#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The note's query belongs to F_Nota_Entrada_Novo and is handed out by reference, so an edit or
// state change made through it is seen by that screen at once. The pointer is not tested here, so
// that screen must exist before a handler in this tab runs.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

QVariant ChaveNota() {
    return Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
}

// Answers only whether the statement returns at least one row; the selected values do not matter.
// The names in the list must match the :parameters in the SQL.
bool Existe(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return !q.IsEmpty();
}

// Runs at once on Data_Base(), unlike changes to Q_Item_Entrada, which wait for ApplyUpdates. It
// neither starts nor commits a transaction, so during a delete it shares the one opened by
// b_exclui_itemClick and is undone by its rollback.
void Executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.ExecSQL();
}

const QString kCRLF = QStringLiteral("\r\n");

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::PreparaItens() {
    // With cached updates a Post or Delete changes only the rows held in memory. The database is
    // reached when ApplyUpdates runs the statements kept in Upd_Item_Entrada.
    Q_Item_Entrada.SetCachedUpdates(true);
    Q_Item_Entrada.SetUpdateObject(&Upd_Item_Entrada);
    Upd_Item_Entrada.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
    // The statements that store an item are made from the table's columns when the items open; a tick
    // marks the row on screen only (SELECIONADO is no column).
    Q_Item_Entrada.AfterOpen = [this](data::Dataset&) {
        PreparaGravacaoItens();
        FormataItens();
    };
    Q_Item_Entrada.BeforeDelete = [this](data::Dataset&) { Q_Item_EntradaBeforeDelete(); };
    // An ordinary edit or insert clears vSelecao, so the post handlers can tell a change to the
    // item from a mere tick. MarcaDesmarcaItens depends on this running inside Edit() and sets the
    // flag afterwards.
    Q_Item_Entrada.BeforeEdit = [this](data::Dataset&) { vSelecao = false; };
    Q_Item_Entrada.BeforeInsert = [this](data::Dataset&) { vSelecao = false; };
    Q_Item_Entrada.AfterInsert = [this](data::Dataset&) { Q_Item_EntradaAfterInsert(); };
    Q_Item_Entrada.BeforePost = [this](data::Dataset&) { Q_Item_EntradaBeforePost(); };
    Q_Item_Entrada.AfterPost = [this](data::Dataset&) { Q_Item_EntradaAfterPost(); };
}

void TF_Nota_Entrada_Detalhe_Novo::PreparaGravacaoItens() {
    // AfterOpen calls this on each open, and the tab reopens the items after an add or a change. A
    // filled insert statement shows that the work was done before, so the table's columns are read
    // only once.
    if (!Upd_Item_Entrada.InsertSQL().Text().trimmed().isEmpty()) return;
    // The item screen stores the row's own columns; descriptions and switches joined in stay on screen.
    data::Query colunas(&Data_Base());
    // The condition is never true, so the query brings the column list and no rows.
    colunas.SQL().SetText(QStringLiteral("SELECT * FROM VELDA_MAT.ITEM_ENTRADA WHERE 1 = 0"));
    colunas.Open();
    QStringList nomes, valores, atribuicoes;
    for (int i = 0; i < colunas.FieldCount(); ++i) {
        const QString c = colunas.Fields(i)->FieldName();
        nomes << c;
        valores << QLatin1Char(':') + c;
        // The key identifies the row in the WHERE clause and is left out of SET. With the columns
        // SEQUENCIAL_ITEM_ENTRADA and CODIGO_NATUREZA_OPERACAO, the insert names both, while the
        // update sets only CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO.
        if (c != QLatin1String("SEQUENCIAL_ITEM_ENTRADA")) atribuicoes << c + QStringLiteral(" = :") + c;
    }
    Upd_Item_Entrada.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (") + nomes.join(QStringLiteral(", ")) +
                                         QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // The OLD_ parameter takes the key as it was when the row was read, so the update finds the
    // stored row by its original key.
    Upd_Item_Entrada.ModifySQL().SetText(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET ") + atribuicoes.join(QStringLiteral(", ")) +
                                         QStringLiteral("\n WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
}

// These masks change how a value is shown, not the value kept in the field. A comma in the mask
// groups thousands: 1234.5 appears as 1,234.50 under ",0.00" but as 1234.50 under "#0.00", with
// the separators of the user's locale.
void TF_Nota_Entrada_Detalhe_Novo::FormataItens() {
    static const std::pair<const char*, std::vector<const char*>> formatos[] = {
        {"###,###,##0.00",
         {"VALOR_TOTAL", "VALOR_IPI", "VALOR_MERCADORIA", "IPI", "PERCENTUAL_DESCONTO", "PERCENTUAL_ACRESCIMO",
          "VALOR_DESCONTO", "VALOR_ACRESCIMO", "VALOR_BASE_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA",
          "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS", "VALOR_FRETE", "VALOR_IPI_NFE",
          "BASE_CALCULO_IPI", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
          "BASE_CALCULO_ISS", "VALOR_ISS", "DESPESAS_ACESSORIAS", "DESPESAS_ADUANEIRAS", "IOF", "BASE_CALCULO_IMPORTACAO",
          "VALOR_IMPOSTO_IMPORTACAO", "BASE_CALCULO_ICMS_ST_RETIDO", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO",
          "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS", "DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO",
          "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA", "BASE_DIFERENCIAL_ALIQUOTA", "VALOR_DESONERACAO",
          "VALOR_ICMS_DESTACADO_NFE", "VALOR_DIFERENCIAL_ALIQUOTA"}},
        {"###,###,##0.0000", {"QUANTIDADE_CONVERSAO", "REDUCAO_ICMS", "ICMS", "ALIQUOTA_REDUCAO_ICMS_ST"}},
        {",0.0000", {"QUANTIDADE_UND", "ICMS_DIFERIDO", "ADREMICMSRETEN", "ADREMICMSRET", "PERCENTUAL_DESTINO"}},
        {"###,##0.0000000", {"VALOR_UNITARIO"}},
        {"###,##0.000000", {"CUSTO_MEDIO"}},
        {",0.0000000", {"VALOR_UNITARIO_ITEM"}},
        {",0.00",
         {"PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "TAXA_DEPRECIACAO_BEM", "VALOR_ORIGINAL_CIAP_BEM",
          "QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"}},
        {",0.000", {"VALOR_BASE_CIAP_BEM"}},
        {"#0.00",
         {"ALIQUOTA_ICMS_ST", "DIFERENCIAL_ALIQUOTA", "CREDITO_PRESUMIDO_PIS_COFINS", "ALIQUOTA_ICMS_INTERNO",
          "ALIQUOTA_ISS", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "IMPRIME_OBS_ALIQUOTA_ICMS",
          "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPORT_VALOR_ADICIONAL_RENOV", "DIFAL_ALIQUOTA_ICMS_DESTINO",
          "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_ALIQUOTA_INTERESTADUAL",
          "DIFAL_PERCENTUAL_POBREZA", "ALIQUOTA_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM"}},
        {"#0.0000", {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}},
    };
    // FindField gives null for a column the query does not return, and that name is skipped.
    // FieldByName would raise an error instead and stop the items from opening.
    for (const auto& [formato, campos] : formatos)
        for (const char* campo : campos)
            if (data::Field* f = Q_Item_Entrada.FindField(QLatin1String(campo)))
                f->SetDisplayFormat(QLatin1String(formato));
}

// Writes valor into SELECIONADO on each row, 1 to tick and 0 to clear, which is the value
// QuantidadeItensSelecionados and the delete walk test for. The row the user was on is current
// again afterwards.
void TF_Nota_Entrada_Detalhe_Novo::MarcaDesmarcaItens(int valor) {
    const int registro = Q_Item_Entrada.RecNo();
    Q_Item_Entrada.DisableControls();
    try {
        for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
            Q_Item_Entrada.Edit();
            Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(valor);
            // This must come after Edit(), whose BeforeEdit handler sets the flag to false, and
            // before Post(), whose handlers run with it. Set any earlier, the flag would be lost
            // and the tick would be posted as a change to the item.
            vSelecao = true;
            Q_Item_Entrada.Post();
        }
    } catch (...) {
        // A failure in the middle of the walk still restores the row, the controls and the flag
        // before the error goes on. Otherwise the grid would stay frozen and later posts would
        // pass for ticks.
        if (registro > 0) Q_Item_Entrada.SetRecNo(registro);
        Q_Item_Entrada.EnableControls();
        vSelecao = false;
        throw;
    }
    if (registro > 0) Q_Item_Entrada.SetRecNo(registro);
    Q_Item_Entrada.EnableControls();
    vSelecao = false;
}

// Walks the rows in memory, since the marks are not stored in the table. Only a value of exactly 1
// counts, and a closed or empty item list gives 0. The current row is put back before returning.
int TF_Nota_Entrada_Detalhe_Novo::QuantidadeItensSelecionados() {
    if (!Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) return 0;
    int marcados = 0;
    const int registro = Q_Item_Entrada.RecNo();
    Q_Item_Entrada.DisableControls();
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next())
        if (Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1) ++marcados;
    if (registro > 0) Q_Item_Entrada.SetRecNo(registro);
    Q_Item_Entrada.EnableControls();
    return marcados;
}

// Builds the item screen on first use and keeps it for later calls, with this form as its owner.
// Code that must not create it, such as the insert and delete handlers, tests the pointer directly
// instead of calling this.
TF_Nota_Entrada_Detalhe_Item_Novo& TF_Nota_Entrada_Detalhe_Novo::TelaItem() {
    if (!F_Nota_Entrada_Detalhe_Item_Novo) F_Nota_Entrada_Detalhe_Item_Novo = new TF_Nota_Entrada_Detalhe_Item_Novo(this);
    return *F_Nota_Entrada_Detalhe_Item_Novo;
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(ui::Component&) {
    if (!b_add_item->Enabled()) return;
    // The note is stored first, so that the new item has a note to belong to.
    data::Query& nota = Nota();
    // Grava is called with the note in edit or insert state. A note already in one of them keeps
    // it, so a new note is not switched away from its pending insert.
    if (nota.State() != data::dsEdit && nota.State() != data::dsInsert) nota.Edit();
    Grava();
    // Saving may leave the note in browse state. It is put back into edit so that work on the note
    // can go on while the item screen is used.
    if (nota.State() == data::dsBrowse) nota.Edit();
    TelaItem().NovoRegistro(&Q_Item_Entrada);
    habilitaDesabilitaCampos();
    // Reopening reads the items from the database again and runs AfterOpen, which sets the display
    // formats anew.
    Q_Item_Entrada.Close();
    Q_Item_Entrada.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(ui::Component&) {
    if (!b_modifica_item->Enabled()) return;
    // With no item to change, the handler ends through Abort, the silent exception that shows no
    // message but also stops whatever called it.
    if (!Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) rtl::Abort();
    TF_Nota_Entrada_Detalhe_Item_Novo& tela = TelaItem();
    tela.DBEdit11->SetEnabled(true);
    tela.b_almoxarifado->SetEnabled(true);
    // The material of an existing item cannot be changed, so both the field and its search button
    // are locked. Q_Item_EntradaAfterInsert unlocks them again for a new item.
    Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(true);
    tela.b_material->SetEnabled(false);
    NotaRecemImportada = false;
    tela.AlteraRegistro(&Q_Item_Entrada);
    Q_Item_Entrada.Close();
    Q_Item_Entrada.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(ui::Component&) {
    if (!b_exclui_item->Enabled() || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) return;
    const int marcados = QuantidadeItensSelecionados();

    // An imported note loses all its items or none. With 5 items and 3 ticked, 3 differs from 5
    // and the walk is refused; with 5 ticked it goes on. With no tick at all, an imported note
    // gets this warning and not the one below.
    if (Nota().FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1 && marcados != Q_Item_Entrada.RecordCount()) {
        ui::MessageDlg(QStringLiteral("Atenção! ") + kCRLF + QStringLiteral("Selecione Todos os itens para realizar a exclusão.") +
                           kCRLF +
                           QStringLiteral("Não é permitido excluir itens individuais quando a Nota Fiscal for importada por XML"),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    if (marcados == 0) {
        ui::MessageDlg(QStringLiteral("Não há ítens selecionados!"), ui::mtInformation, {ui::mbOK});
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;

    Q_Item_Entrada.DisableControls();
    try {
        Q_Item_Entrada.First();
        while (!Q_Item_Entrada.Eof()) {
            // Next is called only for rows that stay. After a delete the following row becomes the
            // current one, so a further Next would skip it.
            if (Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1) {
                Q_Item_Entrada.Next();
                continue;
            }
            // The item and everything hanging off it go together or not at all.
            if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
            try {
                // Delete first runs Q_Item_EntradaBeforeDelete, which asks its questions and
                // removes the dependent rows directly. The item's own DELETE is sent only by
                // ApplyUpdates, so the dependents go before the row they refer to.
                Q_Item_Entrada.Delete();
                Q_Item_Entrada.ApplyUpdates();
                Data_Base().Commit();
                // The pending change is dropped from the cache only after the database has
                // committed. In the reverse order a failed commit would leave nothing for
                // CancelUpdates to bring back.
                Q_Item_Entrada.CommitUpdates();
            } catch (...) {
                if (Data_Base().InTransaction()) Data_Base().Rollback();
                // Puts the deleted row back on screen to match the rollback. An answer of No in
                // the questions also arrives here, as an abort, and the rethrow ends the whole
                // walk, not just this item.
                Q_Item_Entrada.CancelUpdates();
                throw;
            }
            // Called by hand, as PreparaItens ties no AfterDelete event to it. It runs when the
            // last row has gone, so a note that keeps some items does not reach it.
            if (Q_Item_Entrada.IsEmpty()) Q_Item_EntradaAfterDelete();
        }
    } catch (...) {
        Q_Item_Entrada.EnableControls();
        throw;
    }
    Q_Item_Entrada.EnableControls();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeDelete() {
    vSelecao = false;
    // Both values are read while the row is still current, and the checks and deletes below use
    // these copies.
    const QVariant item = Q_Item_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value();
    const QVariant material = Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    if (Existe(QStringLiteral("SELECT 1 FROM VELDA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :item "
                              "AND ETIQUETA_IMPRESSA = 1"),
               {{"item", item}}) &&
        ui::MessageDlg(QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a "
                                      "exclusão as etiquetas deverão ser substituídas!Deseja continuar?"),
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        rtl::Abort();
    // Looked up once, before anything is deleted, and used twice: for the question here and for
    // the delete at the end. The adjustment is found by material and note, not by item.
    const bool ajuste = Existe(QStringLiteral("SELECT 1 FROM VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE "
                                              "WHERE CODIGO_MATERIAL = :material AND SEQUENCIAL_NOTA_ENTRADA = :nota"),
                               {{"material", material}, {"nota", ChaveNota()}});
    if (ajuste && ui::MessageDlg(QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja "
                                                "excluído o ajuste será excluído também. Deseja Continuar?"),
                                 ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        rtl::Abort();

    // Inside the walk's transaction: kept only when the item's own delete goes through.
    for (const char* tabela : {"VELDA_MAT.ITEM_ENTRADA_ADICAO", "VELDA_MAT.ITEM_ENTRADA_BEM", "VELDA_FIS.LOCALIZACAO_BEM"})
        Executa(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_ITEM_ENTRADA = :item").arg(QLatin1String(tabela)),
                {{"item", item}});
    excluirCiapItem(item.toDouble());
    // A locked note discount is the sum of the item discounts: the deleted item's leaves it.
    if (F_Nota_Entrada_Detalhe_Item_Novo && !DBEdit8->Enabled()) {
        data::Field* desconto = Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"));
        // The old value is the discount as it was read, so an edit not yet saved does not distort
        // the sum. A stored 12.50 is passed as -12.50, and a null discount as 0.
        const QVariant anterior = desconto->OldValue();
        F_Nota_Entrada_Detalhe_Item_Novo->configurarCampoDesconto(
            0, -(anterior.isNull() || !anterior.isValid() ? 0.0 : anterior.toDouble()), QStringLiteral("S"));
    }
    if (ajuste)
        Executa(QStringLiteral("DELETE FROM VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE CODIGO_MATERIAL = :material "
                               "AND SEQUENCIAL_NOTA_ENTRADA = :nota"),
                {{"material", material}, {"nota", ChaveNota()}});
}

// Removes what ExcluiTitulosDifal holds for the company and the note as a whole, which is why the
// walk calls it only once no item is left.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterDelete() {
    ExcluiTitulosDifal(Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), ChaveNota().toDouble());
}

void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick(ui::Component&) {
    // Text typed for one search field has no meaning for the other, so a change of field starts
    // with an empty box. The change event this may fire returns at once on empty text.
    edtPesq->SetText(QString());
    edtPesq->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange(ui::Component&) {
    const QString texto = edtPesq->Text();
    if (texto.isEmpty()) return;
    if (cbCampoPesq->ItemIndex() == 0) {
        bool numero = false;
        double codigo = texto.toDouble(&numero);
        if (!numero) {
            ui::MessageDlg(QStringLiteral("O valor inserido não é válido. Por favor, insira um número ou escolha a opção "
                                          "\"DESCRIÇÃO\" no campo de Pesquisa"),
                           ui::mtError, {ui::mbOK});
            codigo = 0;
        }
        try {
            // The note's key is part of the search, so a match must belong to the current note as
            // well as carry the code.
            Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL"),
                                  QVariantList{ChaveNota(), codigo}, data::loCaseInsensitive | data::loPartialKey);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
            edtPesq->SetText(QString());
        }
        return;
    }
    // The partial key option matches the beginning of the description and case is ignored, so
    // "par" finds "PARAFUSO" but not "ANTEPARO".
    Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL"), QVariantList{ChaveNota(), texto},
                          data::loCaseInsensitive | data::loPartialKey);
}

// Fills a new item with its starting values, so that the item screen opens on a complete row.
// Later assignments win over earlier ones, so the order of the steps matters. The item screen may
// not exist yet, and the steps on its controls are then skipped.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterInsert() {
    data::Query& i = Q_Item_Entrada;
    auto define = [&i](const char* campo, const QVariant& valor) {
        // Columns the row does not carry yet are left to the item screen.
        if (data::Field* f = i.FindField(QLatin1String(campo))) f->SetValue(valor);
    };
    i.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(ChaveNota());
    i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(false);
    TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo;
    if (tela) {
        tela->b_material->SetEnabled(true);
        tela->DBEdit11->SetEnabled(true);
        tela->b_almoxarifado->SetEnabled(true);
    }

    data::Query c(&Data_Base());
    c.SQL().SetText(QStringLiteral("SELECT CREDITA_ICMS, CREDITA_IPI, CREDITA_DIFERENCIAL_ALIQUOTA\n"
                                   "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"));
    c.ParamByName(QStringLiteral("categoria"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"))->Value());
    c.Open();
    // Without a matching category the item credits ICMS and not IPI. A category that exists passes
    // on its own values, null included.
    define("CREDITA_ICMS", c.IsEmpty() ? QVariant(1) : c.FieldByName(QStringLiteral("CREDITA_ICMS"))->Value());
    define("CREDITA_IPI", c.IsEmpty() ? QVariant(0) : c.FieldByName(QStringLiteral("CREDITA_IPI"))->Value());
    define("CREDITA_PIS", 0);
    define("CREDITA_COFINS", 0);
    define("SEQUENCIAL_NOTA_ENTRADA", ChaveNota());
    // The key is drawn now, before the row is posted, because the generated INSERT takes it from
    // the row as a parameter. A number drawn for an insert that is then cancelled is not used
    // again.
    define("SEQUENCIAL_ITEM_ENTRADA", ProximoSequencial(QStringLiteral("velda_mat.sq_item_entrada")));
    for (const char* campo :
         {"VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA", "APLICACAO_DIRETA",
          "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA",
          "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST",
          "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS",
          "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
          "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
          "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO",
          "DESPESAS_ADUANEIRAS", "IOF", "DESTACA_IPI_BASE_CALCULO_ICMS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO",
          "IMPRIME_OBS_LIVROS", "IMPORT_VALOR_ADICIONAL_RENOV", "NAO_CONSIDERA_DESCONTO", "LIBERADO_VALOR_ICMS_NFE1",
          "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_ISS1",
          "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "BASE_DIFERENCIAL_ALIQUOTA",
          "LIBERA_BASE_DIF_ALIQUOTA", "ICMS_DIFERIDO", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO",
          "LIBERA_VALOR_DESONERACAO1", "VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA",
          "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
          "PERCENTUAL_DESTINO"})
        define(campo, 0);
    for (const char* campo : {"CALCULAR_DEPRECIACAO", "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPORT_TIPO_INTERMEDIADOR"})
        define(campo, 1);
    define("MOTREDADREM", 9);
    if (!c.IsEmpty()) define("CREDITA_DIFERENCIAL_ALIQUOTA", c.FieldByName(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"))->Value());

    data::Query& config = F_Nota_Entrada_Novo->Q_ConfigVelda;
    // The query belongs to the note screen and stays open after use, so later inserts read it
    // without opening it again.
    if (!config.Active()) config.Open();
    const int paisEmpresa = config.IsEmpty() ? 0 : config.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger();
    data::Field* paisNota = Nota().FindField(QStringLiteral("CODIGO_PAIS"));
    // Together with the assignment near the end, a company with country 5860 gets "003" for any
    // note, and another company only when the note's country is not 55. For a company with another
    // code and a note with 55, the field is left as it is.
    if (paisNota && paisNota->AsInteger() != 55 && paisEmpresa != 5860) define("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
    if (Nota().FindField(QStringLiteral("IMPORTACAO")) && Nota().FieldByName(QStringLiteral("IMPORTACAO"))->AsInteger() == 1)
        define("TIPO_DI", 0);

    // The item saved last lends its CFOP and ICMS CST.
    data::Query u(&Data_Base());
    // The new row is not in the table yet, so the highest key belongs to an item stored before. On
    // the first item of a note MAX gives null, no row matches, and both codes stay unset.
    u.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA FROM VELDA_MAT.ITEM_ENTRADA\n"
        " WHERE SEQUENCIAL_ITEM_ENTRADA = (SELECT MAX(SEQUENCIAL_ITEM_ENTRADA) FROM VELDA_MAT.ITEM_ENTRADA\n"
        "                                   WHERE SEQUENCIAL_NOTA_ENTRADA = :nota)"));
    u.ParamByName(QStringLiteral("nota"))->SetValue(ChaveNota());
    u.Open();
    if (!u.IsEmpty()) {
        if (!u.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->IsNull()) {
            define("CODIGO_NATUREZA_OPERACAO", u.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value());
            // Setting the field from code does not make the user leave the edit, so its exit
            // handler is called by hand, after the field has its value.
            if (tela) tela->DBEdit18Exit(*tela->DBEdit18);
        }
        if (!u.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->IsNull())
            define("CODIGO_SITUACAO_TRIBUTARIA", u.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->Value());
    }
    define("SITUACAO_TRIBUTARIA_PIS", QStringLiteral("70"));
    define("SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("70"));
    if (paisEmpresa == 5860) define("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
    define("PREV_POSSUI_CONTRIBUICAO", 0);
    if (tela) {
        tela->DBEdit1->SetReadOnly(false);
        tela->DBEdit1->SetEnabled(true);
        tela->DBEdit1->SetColor(ui::clWindow);
        tela->b_material->SetEnabled(true);
        // The intermediary only for an import on another's account or by order.
        const int tipo = tela->rgTipoIntermediador->ItemIndex();
        for (ui::Control* c : {static_cast<ui::Control*>(tela->DBIntermediador), static_cast<ui::Control*>(tela->b_Intermediador)})
            if (c) c->SetVisible(tipo == 1 || tipo == 2);
        // These two are looked up by name at run time; a name the screen does not have, or a
        // component that is not a visible control, is passed over.
        for (const char* nome : {"lbIntermediador", "DBTxtIntermediador"})
            if (auto* c = tela->FindComponent(QLatin1String(nome)))
                if (auto* controle = dynamic_cast<ui::Control*>(c)) controle->SetVisible(tipo == 1 || tipo == 2);
    }
}

// Hands over to a static method of the item screen's class, so Q_Item_EntradaBeforeDelete can use
// it even when no item screen has been built.
void TF_Nota_Entrada_Detalhe_Novo::excluirCiapItem(double sequencialItemEntrada) {
    TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(sequencialItemEntrada);
}
