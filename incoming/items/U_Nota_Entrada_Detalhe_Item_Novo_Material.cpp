// TF_Nota_Entrada_Detalhe_Item_Novo: which material the item is. The material code with its checks and
// the defaults it brings from the register (name, units, fiscal class, warehouse, cost discount, lots,
// direct application, IVA parameters), the automatic incoming tax rules applied through the tax fields'
// own handlers, the material lookup, the supplier's own code and the purchase orders' size grid.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_MsgRegraNaoLocalizada.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::Texto;
using item_campos::Escreve;
using item_campos::NotaRegistro;
using item_campos::ValorNota;
using item_campos::NumeroNota;

namespace {

// A rule's value by position; a short record reads as empty.
QVariant Regra(const TRetornaRegra& r, size_t posicao) {
    // Positions count from 0 and their meaning belongs to each search: position 8 is the operation
    // code in the ICMS record and the PIS situation in the PIS/COFINS one.
    return posicao < r.size() ? r[posicao] : QVariant();
}
// Absent, null and unreadable values all become 0, the same as a stored 0. Callers test for more
// than 0, so a rule cannot impose a rate of zero this way; the field is left to the clerk instead.
double NumeroRegra(const TRetornaRegra& r, size_t posicao) {
    const QVariant v = Regra(r, posicao);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}
// Used for codes where a zero has a meaning: "00" is a text and counts as given, while as a number
// it would read as 0 and look absent. A value of blanks alone is trimmed to empty.
QString TextoRegra(const TRetornaRegra& r, size_t posicao) {
    const QVariant v = Regra(r, posicao);
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
}
// Credit flags come as text: anything that is not a number reads 0.
int FlagRegra(const TRetornaRegra& r, size_t posicao) {
    // For example "1" gives 1, while "S", "1,0" and an empty value give 0.
    bool ok = false;
    const int n = TextoRegra(r, posicao).toInt(&ok);
    return ok ? n : 0;
}

void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

// The test avoids an error from setting focus to a control that is hidden or disabled at the
// moment.
void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

void Habilita(std::initializer_list<ui::Control*> controles, bool habilita) {
    for (ui::Control* c : controles)
        if (c) c->SetEnabled(habilita);
}

// Writing to a field outside these two states raises an error, so steps that can also run on a row
// only being looked at ask here first.
bool Editando(const data::Dataset* d) {
    return d && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

// Columns of the material lookup; with the suppliers' codes the note's supplier is bound.
const char* const kPesquisaMaterial =
    "SELECT M.DESCRICAO \"Nome\", M.CODIGO_MATERIAL \"Código\", P.CODIGO_PRODUTO \"Código Produto\",\n"
    "       CASE M.SITUACAO WHEN 'D' THEN 'Desbloqueado' WHEN 'B' THEN 'Bloqueado' END \"Situação\"\n"
    "  FROM VELDA_MAT.MATERIAL M\n"
    "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    " WHERE 1 = 1\n";
// The NVL keeps materials that have no supplier code at all, beside those with a code from the
// note's supplier. A material with codes from other suppliers only is left out; one with codes
// from two suppliers shows only the row of the note's.
const char* const kPesquisaMaterialFornecedor =
    "SELECT M.DESCRICAO \"Nome\", M.CODIGO_MATERIAL \"Código\", MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\",\n"
    "       P.CODIGO_PRODUTO \"Código Produto\",\n"
    "       CASE M.SITUACAO WHEN 'D' THEN 'Desbloqueado' WHEN 'B' THEN 'Bloqueado' END \"Situação\"\n"
    "  FROM VELDA_MAT.MATERIAL M\n"
    "  LEFT JOIN VELDA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    " WHERE NVL(MF.CODIGO_FORNECEDOR, :codigo_fornecedor) = :codigo_fornecedor\n";
// Appended to either text above. That works because both end inside a WHERE clause with a line
// break and call the material M.
const char* const kPesquisaBoletim =
    "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PRODUTO PB\n"
    "                 JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B ON B.SEQUENCIAL_PRODUTO = PB.SEQUENCIAL_PRODUTO\n"
    "                WHERE PB.CODIGO_MATERIAL = M.CODIGO_MATERIAL)\n";

}  // namespace

// Ties the two ways of naming the material: our own code in DBEdit1, with F3 or the button for the
// lookup, and the supplier's code in Edit1.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaMaterial() {
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    b_material->OnClick = [this](ui::Component& s) { b_fornecedorClick(s); };
    Edit1->OnExit = [this](ui::Component& s) { Edit1Exit(s); };
}

// Clicks the button instead of calling the lookup, so F3 does nothing while the button is
// disabled.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1KeyDown(ui::Component&, int& key, ui::TShiftState) {
    if (key == ui::VK_F3 && b_material->Enabled()) b_material->Click();
}

// Finds the entity behind the note's partner, by its supplier if it has one and otherwise by its
// client. Returns 0 when none is found. AplicaRegrasImpostoEntrada hands the result to the IPI and
// PIS/COFINS searches.
double TF_Nota_Entrada_Detalhe_Item_Novo::EntidadeParceiraNota() {
    data::Query q(&Data_Base());
    const double fornecedor = NumeroNota("CODIGO_FORNECEDOR");
    if (fornecedor != 0) {
        q.SQL().SetText(QStringLiteral(
            "SELECT E.ID_ENTIDADE FROM VELDA_VEN.ENTIDADE E\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
            " WHERE F.CODIGO_FORNECEDOR = :parceiro"));
        q.ParamByName(QStringLiteral("parceiro"))->SetAsFloat(fornecedor);
    } else {
        q.SQL().SetText(QStringLiteral(
            "SELECT E.ID_ENTIDADE FROM VELDA_VEN.ENTIDADE E\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
            " WHERE C.CODIGO_CLIENTE = :parceiro"));
        q.ParamByName(QStringLiteral("parceiro"))->SetAsFloat(NumeroNota("CODIGO_CLIENTE"));
    }
    q.Open();
    return q.IsEmpty() ? 0.0 : Numero(q, "ID_ENTIDADE");
}

// Proposes the purchase unit for the item's material and reloads the unit list for it. Both
// DBEdit1Exit and Edit1Exit call it, after the material code is in the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::UnidadeCompraPadrao() {
    data::Query& item = *MainTable;
    try {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT VELDA_MAT.F_UNIDADE_COMPRA(:nota, :material) UNIDADE FROM DUAL"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(ValorNota("SEQUENCIAL_NOTA_ENTRADA"));
        q.ParamByName(QStringLiteral("material"))->SetValue(item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
        q.Open();
        data::Field* unidade = item.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
        // Only an empty unit is filled, so one the clerk already chose stays when the material
        // field is left again.
        if (unidade->IsNull() && Editando(&item)) unidade->SetValue(q.FieldByName(QStringLiteral("UNIDADE"))->Value());
    } catch (const std::exception&) {
        // Without a default the clerk picks the unit from the list.
    }
    Q_Unidade.Close();
    // The list is reopened only if its text takes the material as a parameter.
    if (Q_Unidade.Params().FindParam(QStringLiteral("material"))) {
        Q_Unidade.ParamByName(QStringLiteral("material"))->SetValue(item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
        Q_Unidade.Open();
    }
}

// Runs when the clerk leaves the material code and, called directly, after a lookup. The checks
// and register defaults apply only to a changed record with a code; the tax rules and the form
// adjustments at the end run on later exits too. An Abort on the way skips the rest, and values
// already written by earlier steps stay in the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    const QString codigo = Texto(item, "CODIGO_MATERIAL").trimmed();
    // Kept from the start, so that the steps for a new item go by the state in which the field was
    // left, whatever the handlers called on the way do.
    const bool insercao = item.State() == data::dsInsert;

    if (!codigo.isEmpty() && RegistroAlterado(&item)) {
        // 1. The material exists; a blocked one is only pointed out.
        {
            data::Query q(&Data_Base());
            q.SQL().SetText(QStringLiteral("SELECT 1 FROM VELDA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :P_CODIGO_MATERIAL"));
            q.ParamByName(QStringLiteral("P_CODIGO_MATERIAL"))->SetAsString(codigo);
            q.Open();
            // Focus goes back to the code before Abort, which ends the method without a second
            // message.
            if (q.IsEmpty()) {
                Erro(QStringLiteral("Código Informado não é um material cadastrado!"));
                Foca(DBEdit1);
                rtl::Abort();
            }
        }
        if (SituacaoMaterial(codigo) == QLatin1String("B"))
            ui::MessageDlg(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"),
                           ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});

        // 3. The register's data of the material.
        {
            data::Query q(&Data_Base());
            // MIN keeps each subquery to one value when the material has several products; Oracle
            // raises an error if such a subquery returns more than one row. The outer joins let a
            // material without fiscal class or unit still come through, with those columns null.
            q.SQL().SetText(QStringLiteral(
                "SELECT M.DESCRICAO NOME, M.UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA, UM.DESCRICAO DESCRICAO_UNIDADE,\n"
                "       M.DESTACA_IPI_BASE_CALCULO_ICMS, M.ID_CLASSIFICACAO_FISCAL, VELDA.SO_NUMERO(CF.NCM) NCM,\n"
                "       CF.NCM CODIGO_NCM,\n"
                "       CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.PRODUTO P\n"
                "                           JOIN VELDA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                "                          WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) THEN 1 ELSE 0 END POSSUI_COMPOSICAO,\n"
                "       (SELECT MIN(P.DESCRICAO_EXPORTACAO) FROM VELDA_VEN.PRODUTO P\n"
                "          JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B ON B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                "          JOIN VELDA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
                "          JOIN VELDA_VEN.CONTAINER_PRODUTO CP ON CP.SEQUENCIAL_CONTAINER = CT.SEQUENCIAL_CONTAINER\n"
                "           AND CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND B.ID_BOLETIM_OCORRENCIA_DEV = :boletim) DESC_EXPORTACAO,\n"
                "       (SELECT MIN(P.DESCRICAO_FATURAMENTO) FROM VELDA_VEN.PRODUTO P\n"
                "          JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B ON B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND B.ID_BOLETIM_OCORRENCIA_DEV = :boletim) "
                "DESCRICAO_FATURAMENTO,\n"
                "       NVL((SELECT MIN(P.INDICE_MISTURA) FROM VELDA_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL), 0)"
                " INDICE_MISTURA,\n"
                "       M.CODIGO_PRODUTO_ANP\n"
                "  FROM VELDA_MAT.MATERIAL M\n"
                "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
                "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = M.UNIDADE_MEDIDA\n"
                " WHERE M.CODIGO_MATERIAL = :material"));
            const double boletim = NumeroNota("ID_BOLETIM_OCORRENCIA_DEV");
            q.ParamByName(QStringLiteral("boletim"))->SetAsFloat(boletim);
            q.ParamByName(QStringLiteral("material"))->SetAsString(codigo);
            q.Open();
            if (!q.IsEmpty()) {
                // The register's name is the fallback. On a note with an occurrence bulletin the
                // export description goes first and the invoicing description second, each only if
                // not blank: with a blank export text and "Caixa 10" for invoicing, the item is
                // called "Caixa 10".
                QString nome = Texto(q, "NOME");
                if (boletim > 0 && !Texto(q, "DESC_EXPORTACAO").trimmed().isEmpty())
                    nome = Texto(q, "DESC_EXPORTACAO");
                else if (boletim > 0 && !Texto(q, "DESCRICAO_FATURAMENTO").trimmed().isEmpty())
                    nome = Texto(q, "DESCRICAO_FATURAMENTO");
                Escreve(item, "NOME_MATERIAL", nome);
                Escreve(item, "UNIDADE_ENTRADA", q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->Value());
                Escreve(item, "DESC_UNIDADE_ENTRADA", q.FieldByName(QStringLiteral("DESCRICAO_UNIDADE"))->Value());
                // ID_CLASSIFICACAO_FISCAL must be in the item before step 10, because all three
                // tax rule searches use it.
                for (const char* c : {"DESTACA_IPI_BASE_CALCULO_ICMS", "CODIGO_NCM", "NCM", "POSSUI_COMPOSICAO",
                                      "ID_CLASSIFICACAO_FISCAL", "CODIGO_PRODUTO_ANP"})
                    Escreve(item, c, q.FieldByName(QLatin1String(c))->Value());
                Escreve(item, "PERCENTUAL_INDICE_MISTURA", Numero(q, "INDICE_MISTURA"));
                // Box counts show two decimals for a material with a product that has a
                // composition, and whole numbers for others. Only the display changes, not the
                // value.
                if (data::Field* caixas = item.FindField(QStringLiteral("QUANTIDADE_CAIXA")))
                    caixas->SetDisplayFormat(Numero(q, "POSSUI_COMPOSICAO") != 0 ? QStringLiteral(",0.00")
                                                                                 : QStringLiteral(",0"));
            }
        }

        // 4. Under the IVA regime the material carries its CFOP, rubro and rate.
        if (LeConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() == 5860) {
            data::Query q(&Data_Base());
            // All five parameters have to be filled. A material with four of them returns no row
            // and gets the same message as one with none.
            q.SQL().SetText(QStringLiteral(
                "SELECT IVA_CODIGO_CFOP, IVA_RUBRO, IVA_INCISO, IVA_CAIXA, IVA_ALIQUOTA FROM VELDA_MAT.MATERIAL\n"
                " WHERE CODIGO_MATERIAL = :material AND IVA_CODIGO_CFOP IS NOT NULL AND IVA_RUBRO IS NOT NULL\n"
                "   AND IVA_INCISO IS NOT NULL AND IVA_CAIXA IS NOT NULL AND IVA_ALIQUOTA IS NOT NULL"));
            q.ParamByName(QStringLiteral("material"))->SetAsString(codigo);
            q.Open();
            if (!q.IsEmpty()) {
                // Writing a field from code does not fire the events of its control. Calling the
                // entry handler, writing and calling the exit handler makes the item pass through
                // the same steps as if the clerk had typed the value.
                DBEdit18Enter(*DBEdit18);
                Escreve(item, "CODIGO_NATUREZA_OPERACAO", q.FieldByName(QStringLiteral("IVA_CODIGO_CFOP"))->Value());
                DBEdit18Exit(*DBEdit18);
                // The rubro, inciso, caixa and rate go in between one entry and one exit, so the
                // exit handler finds the four of them already in place.
                DBEditRubroEnter(*DBEditRubro);
                Escreve(item, "CODIGO_SITUACAO_TRIBUTARIA", q.FieldByName(QStringLiteral("IVA_RUBRO"))->Value());
                Escreve(item, "IVA_INCISO", q.FieldByName(QStringLiteral("IVA_INCISO"))->Value());
                Escreve(item, "IVA_CAIXA", q.FieldByName(QStringLiteral("IVA_CAIXA"))->Value());
                Escreve(item, "ICMS", q.FieldByName(QStringLiteral("IVA_ALIQUOTA"))->Value());
                DBEditRubroExit(*DBEditRubro);
                // Values from the register are not to be typed over, so the fields and their
                // buttons are locked, the base and tax amount included.
                Habilita({DBEdit18, b_cfop, DBEditRubro, B_Rubro, DBEditInciso, DBEditCasilla, DBEditBaseIVA,
                          DBEditAliquotaIVA, DBEditImpostoIVA},
                         false);
            } else {
                // Unlike an unknown material this does not abort: the focus returns to the code,
                // and the remaining steps still run.
                Erro(QStringLiteral("ATENÇÃO! \r\nO Produto informado ") + codigo + QStringLiteral(" - ") +
                     Texto(item, "NOME_MATERIAL") +
                     QStringLiteral("\r\n não possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!"));
                Foca(DBEdit1);
            }
        }

        // 5.
        UnidadeCompraPadrao();

        // 6. A new item's warehouse: the material's own in the note's company, else its lowest active stock
        // warehouse there (or of no company), else its own.
        const double material = Numero(item, "CODIGO_MATERIAL");
        // An existing item keeps the warehouse it was stored with; only a new one gets a default.
        if (insercao && material != 0) {
            const double empresa = NumeroNota("CODIGO_EMPRESA");
            data::Query proprio(&Data_Base());
            proprio.SQL().SetText(QStringLiteral(
                "SELECT M.CODIGO_ALMOXARIFADO FROM VELDA_MAT.MATERIAL M\n"
                "  JOIN VELDA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
                " WHERE M.CODIGO_MATERIAL = :material AND A.CODIGO_EMPRESA = :empresa"));
            proprio.ParamByName(QStringLiteral("material"))->SetAsFloat(material);
            proprio.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
            proprio.Open();
            QVariant almoxarifado;
            if (!proprio.IsEmpty() && !proprio.Fields(0)->IsNull()) {
                almoxarifado = proprio.Fields(0)->Value();
            } else {
                data::Query outro(&Data_Base());
                // For example, on a note of company 1 for a material whose own warehouse 30 is of
                // company 2, active stock in 12 and 15 of company 1 gives 12. Without such stock
                // the NVL falls back to 30.
                outro.SQL().SetText(QStringLiteral(
                    "SELECT NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM VELDA_MAT.ESTOQUE E\n"
                    "              JOIN VELDA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
                    "             WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.ATIVO = 1\n"
                    "               AND (A.CODIGO_EMPRESA = :empresa OR A.CODIGO_EMPRESA IS NULL)),\n"
                    "            M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO\n"
                    "  FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :material"));
                outro.ParamByName(QStringLiteral("material"))->SetAsFloat(material);
                outro.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
                outro.Open();
                // Reached only when the material has neither a usable stock warehouse nor one of
                // its own. The item cannot go on without it, so the exit is aborted.
                if (outro.IsEmpty() || outro.Fields(0)->IsNull()) {
                    Erro(QStringLiteral("Este material não possui almoxarifado !"));
                    Foca(DBEdit1);
                    rtl::Abort();
                }
                almoxarifado = outro.Fields(0)->Value();
            }
            item.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(almoxarifado);
            // The field's own exit handler runs after the write, as it would for a typed
            // warehouse.
            DBEdit11Exit(*DBEdit11);
        }

        // 7. Fuels taxed once at the source.
        ExibeTributacaoMonofasica(ProdutoMonofasico());
        // The blend index obtained here is used again when the tax rules are applied; there it is
        // asked for once more, with the same date and material.
        if (V_TributacaoMonofasica)
            DadosCombustivelANP(ValorNota("DATA_ENTRADA").toDateTime(), item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value(),
                                v_aliquota_adrem_icms, v_indice_mistura);

        // 8. The company's automatic cost discount, none for a product under PIS/COFINS substitution.
        if (insercao) {
            data::Query q(&Data_Base());
            // The product is joined in the material's own unit. When there is none, or the company
            // has no parameters, no row comes back and the discount is left as it was.
            q.SQL().SetText(QStringLiteral(
                "SELECT NVL(P.SUBSTITUICAO_PIS_COFINS, 0) SUBSTITUICAO_PIS_COFINS,\n"
                "       NVL(PM.DESCONTO_AUTOMATICO_CUSTO, 0) DESCONTO_AUTOMATICO_CUSTO, PM.PERCENTUAL_DESCONTO_CUSTO\n"
                "  FROM VELDA_MAT.MATERIAL M\n"
                "  JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND P.UNIDADE_MEDIDA = M.UNIDADE_MEDIDA\n"
                "  JOIN VELDA_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = :empresa\n"
                " WHERE M.CODIGO_MATERIAL = :material"));
            q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(NumeroNota("CODIGO_EMPRESA"));
            q.ParamByName(QStringLiteral("material"))->SetAsString(codigo);
            q.Open();
            // With the automatic discount on and a percentage of 5 the item gets 5, or 0 if the
            // product is under substitution. With it off nothing is written.
            if (!q.IsEmpty() && Numero(q, "DESCONTO_AUTOMATICO_CUSTO") == 1)
                Escreve(item, "PERCENTUAL_DESCONTO",
                        Numero(q, "SUBSTITUICAO_PIS_COFINS") != 0 ? 0.0 : Numero(q, "PERCENTUAL_DESCONTO_CUSTO"));
        }

        // 9. Lots and direct application, except on transfers.
        if (Editando(&item) && NumeroNota("TRANSFERENCIA") == 0) {
            data::Query q(&Data_Base());
            q.SQL().SetText(QStringLiteral(
                "SELECT UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL, APLICACAO_DIRETA FROM VELDA_MAT.MATERIAL\n"
                " WHERE CODIGO_MATERIAL = :material"));
            q.ParamByName(QStringLiteral("material"))->SetAsString(codigo);
            q.Open();
            const QString lote = Texto(q, "UTILIZA_LOTE_VALIDADE");
            // The tab for lots appears only for a material marked "S". On a transfer this step
            // does not run, so the tab stays as it was.
            tsLoteValidade->SetTabVisible(lote == QLatin1String("S"));
            Escreve(item, "UTILIZA_LOTE_VALIDADE", q.IsEmpty() ? QVariant() : QVariant(lote));
            // Material type "S" forces direct application. The next line reads the flag back from
            // the item, so the application type is also locked when the flag was set earlier.
            if (Texto(q, "TIPO_MATERIAL") == QLatin1String("S")) Escreve(item, "APLICACAO_DIRETA", 1);
            cbTipoAplicacao->SetEnabled(Numero(item, "APLICACAO_DIRETA") != 1);
        }
    }

    // 10. The automatic rules, on every exit of a row being typed.
    if (Editando(&item) && !DBEdit1->Text().trimmed().isEmpty()) {
        VerificaImpostoEntradaAutomatico();
        // When a rule is lacking the method ends here with the focus back on the code, so the form
        // is not adjusted and the page does not change.
        if (vImpostoEntradaAutomatico && !AplicaRegrasImpostoEntrada()) return;
    }

    // 11 - 13.
    VerificaAplicacaoDireta();
    AjustaForm();
    // A new item moves on to this page. The data behind the grid is closed so that rows from an
    // earlier item do not stay in view; each link on the way to it may be null.
    if (insercao && TabSheet2->TabVisible()) {
        PageControl1->SetActivePage(TabSheet2);
        if (dbgSeriePlaca && dbgSeriePlaca->DataSource() && dbgSeriePlaca->DataSource()->DataSet())
            dbgSeriePlaca->DataSource()->DataSet()->Close();
    }
    // Taken after the tax rules have run, since their handlers may recalculate the item.
    ValorUnitarioAntigo = Numero(item, "VALOR_UNITARIO");
    AtualizaDiferencialAliquota();
}

// Searches the ICMS, IPI and PIS/COFINS rules in turn and writes what they give into the item.
// Returns true only when all three were found. If one is absent, the clerk is told,
// LimpaTributacao is called and the result is false. An error in a search also calls
// LimpaTributacao, and then aborts.
bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegrasImpostoEntrada() {
    data::Query& item = *MainTable;
    const int categoria = int(NumeroNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
    const int classificacao = int(Numero(item, "ID_CLASSIFICACAO_FISCAL"));
    const QDateTime entrada = ValorNota("DATA_ENTRADA").toDateTime();
    const double entidade = EntidadeParceiraNota();
    // The three results are gathered instead of stopping at the first gap, so the window at the
    // end can name all of them at once.
    bool faltaIcms = false, faltaIpi = false, faltaPisCofins = false;

    // A value the rule gives goes in through its field's own entry and exit, and the field is locked;
    // without one the clerk types it. The handlers run on the way lock the tax fields again, so what the
    // rules leave open is opened once every rule is in.
    std::vector<std::pair<ui::Control*, bool>> abertos;
    // Sets the control now and notes the state for the replay at the end. Null controls are not
    // noted, so the replay needs no test. A control noted twice ends in its last state.
    auto define = [&](ui::Control* c, bool aberto) {
        if (!c) return;
        c->SetEnabled(aberto);
        abertos.emplace_back(c, aberto);
    };
    // For example, an ICMS rate of 18 from the rule runs the entry handler, writes 18, runs the
    // exit handler and locks the field. With 0 the item's value is not touched and the field is
    // opened. The controls in travados, such as the lookup button beside a field, follow the same
    // state.
    auto aplica = [&](ui::Control* edit, std::initializer_list<ui::Control*> travados, bool aplicado,
                      const char* campo, const QVariant& valor, const std::function<void()>& entra,
                      const std::function<void()>& sai) {
        if (aplicado) {
            // Some fields have no handler for entry or exit; their callers pass nullptr, which
            // makes an empty function that must not be called.
            if (entra) entra();
            Escreve(item, campo, valor);
            if (sai) sai();
        }
        define(edit, !aplicado);
        for (ui::Control* c : travados) define(c, !aplicado);
    };
    // Unlike aplica, this writes the flag in every case, so a rule without credit clears a tick
    // left from before. Only a granted credit recalculates the item and locks the box; otherwise
    // the clerk may still tick it.
    auto credito = [&](ui::DBCheckBox* caixa, const char* campo, int valor) {
        Escreve(item, campo, valor);
        if (valor > 0) Valor_Unitario(*this);
        define(caixa, valor <= 0);
    };
    // Shows the message and clears the taxes but does not abort by itself; each caller does so
    // right after. The cast finds the platform's own message, and other exceptions give their
    // standard text.
    auto falha = [&](const QString& texto, const std::exception& e) {
        const auto* ex = dynamic_cast<const rtl::Exception*>(&e);
        Erro(texto + QStringLiteral("\r\n") + (ex ? ex->Message() : QString::fromUtf8(e.what())));
        LimpaTributacao();
        Foca(DBEdit1);
    };

    try {
        const TRetornaRegra r = BuscaRegraImpostoEntradaICMS(
            categoria, ValorNota("UF_CLIENTE_FORNECEDOR").toString(), ValorNota("UF_EMPRESA").toString(),
            int(NumeroNota("NATUREZA_ESTABELECIMENTO")), int(NumeroNota("ENQUADRAMENTO")), classificacao, entrada);
        // Position 0 is the key of the rule in each of the three records. Zero or less, which
        // includes an empty record, means that no rule was found.
        if (NumeroRegra(r, 0) <= 0) {
            faltaIcms = true;
        } else {
            // The key is kept on the item, so it can be told later which rule gave the values.
            Escreve(item, "ID_PARAMETRO_IMP_ENT_ICMS", Regra(r, 0));
            aplica(DBEdit18, {b_cfop}, NumeroRegra(r, 8) > 0, "CODIGO_NATUREZA_OPERACAO", Regra(r, 8),
                   [this] { DBEdit18Enter(*DBEdit18); }, [this] { DBEdit18Exit(*DBEdit18); });
            // Tested as text, not as a number, so that a situation code made of zeros counts as
            // given.
            aplica(DBEdit20, {b_STributaria}, !TextoRegra(r, 9).isEmpty(), "CODIGO_SITUACAO_TRIBUTARIA",
                   TextoRegra(r, 9), [this] { DBEdit20Enter(*DBEdit20); }, [this] { DBEdit20Exit(*DBEdit20); });
            aplica(DBEdit4, {}, NumeroRegra(r, 10) > 0, "ICMS", Regra(r, 10), [this] { DBEdit4Enter(*DBEdit4); },
                   [this] { DBEdit4Exit(*DBEdit4); });
            // Read again before the index is written, as this method also runs on an exit where
            // the material did not change and the register steps were skipped.
            if (V_TributacaoMonofasica) {
                DadosCombustivelANP(entrada, item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value(),
                                    v_aliquota_adrem_icms, v_indice_mistura);
                Escreve(item, "PERCENTUAL_INDICE_MISTURA", v_indice_mistura);
            }
            aplica(DBEdit16, {}, NumeroRegra(r, 11) > 0, "REDUCAO_ICMS", Regra(r, 11),
                   [this] { DBEdit16Enter(*DBEdit16); }, [this] { DBEdit16Exit(*DBEdit16); });
            aplica(edtIcmsDiferido, {}, NumeroRegra(r, 15) > 0, "ICMS_DIFERIDO", Regra(r, 15), nullptr,
                   [this] { edtIcmsDiferidoExit(*edtIcmsDiferido); });
            // The rate difference is only locked, never opened, by the rule.
            if (NumeroRegra(r, 21) > 0) {
                // When the rule gives no difference, neither the value nor the state of the field
                // changes.
                Escreve(item, "DIFERENCIAL_ALIQUOTA", Regra(r, 21));
                DBEdit45Exit();
                define(DBEdit45, false);
            }
            aplica(DbEdtAliquotaRedAproveitamentoICMSST, {}, NumeroRegra(r, 14) > 0, "ALIQUOTA_REDUCAO_ICMS_ST",
                   Regra(r, 14), nullptr, nullptr);
            aplica(DbEdtAliquotaAproveitamentoICMSST, {}, NumeroRegra(r, 13) > 0, "ALIQUOTA_ICMS_ST", Regra(r, 13),
                   nullptr, nullptr);
            credito(cbIcms, "CREDITA_ICMS", FlagRegra(r, 22));
            credito(DBCheckBox_IcmsSt, "CREDITA_ICMS_ST", FlagRegra(r, 23));
            credito(cbxDifAliquota, "CREDITA_DIFERENCIAL_ALIQUOTA", FlagRegra(r, 24));
            // Written even when empty, so a format from an earlier rule does not stay. The list's
            // own handler runs only for a real choice.
            Escreve(item, "FORMATO_ICMS_ST_RETIDO", Regra(r, 25));
            const bool formato = !TextoRegra(r, 25).isEmpty();
            if (formato) DBLCBFormatoICMSSTCloseUp(*DBLCBFormatoICMSST);
            define(DBLCBFormatoICMSST, !formato);
            aplica(Edt_AliquotaEstadoOrigem, {}, NumeroRegra(r, 26) > 0, "ALIQUOTA_ESTADO_ORIGEM", Regra(r, 26),
                   nullptr, nullptr);
            aplica(DBEdit37, {}, NumeroRegra(r, 27) > 0, "ALIQUOTA_ICMS_INTERNO", Regra(r, 27), nullptr, nullptr);
            const std::pair<const char*, size_t> adRem[] = {
                {"MOTREDADREM", 28}, {"ADREMICMSRETEN", 29}, {"ADREMICMSRET", 30}, {"PERCENTUAL_DESTINO", 31}};
            // These fields have no control to lock here. A zero in the rule leaves what the item
            // already had.
            for (const auto& [campo, posicao] : adRem)
                if (NumeroRegra(r, posicao) > 0) Escreve(item, campo, Regra(r, posicao));
            if (V_TributacaoMonofasica) {
                // Comes last in the block, after the rates above are in the item.
                CarregaAliquotasMonofasicas();
                CalculaICMSMonofasico();
            }
        }
    } catch (const rtl::EAbort&) {
        // An abort raised by a field's handler passes on as it is. Without this branch the general
        // one below could report it as a failed search.
        throw;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: "), e);
        // Leaves DBEdit1Exit too, so its remaining steps do not run on an item whose taxes were
        // just cleared.
        rtl::Abort();
    }

    try {
        // Goes by the partner's entity rather than by the states the ICMS search uses.
        const TRetornaRegra r = BuscaRegraImpostoEntradaIPI(categoria, classificacao, int(entidade), entrada);
        if (NumeroRegra(r, 0) <= 0) {
            faltaIpi = true;
        } else {
            Escreve(item, "ID_PARAMETRO_IMP_ENT_IPI", Regra(r, 0));
            aplica(DBEdit38, {SpeedButton11}, !TextoRegra(r, 5).isEmpty(), "SITUACAO_TRIBUTARIA_IPI", TextoRegra(r, 5),
                   [this] { DBEdit38Enter(*DBEdit38); }, [this] { DBEdit38Exit(*DBEdit38); });
            // These two handlers serve several tax fields and are told by name which one they are
            // working for; the name has to match the control.
            aplica(DBEdit5, {}, NumeroRegra(r, 6) > 0, "IPI", Regra(r, 6),
                   [this] { ValorImpostoEnter(QStringLiteral("DBEdit5")); },
                   [this] { ValorImpostoExit(QStringLiteral("DBEdit5"), *DBEdit5); });
            credito(cbIpi, "CREDITA_IPI", FlagRegra(r, 12));
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Unlike the other two, the focus stays where it went.
        const auto* ex = dynamic_cast<const rtl::Exception*>(&e);
        Erro(QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: ") +
             QStringLiteral("\r\n") + (ex ? ex->Message() : QString::fromUtf8(e.what())));
        LimpaTributacao();
        rtl::Abort();
    }

    try {
        const TRetornaRegra r = BuscaRegraImpostoEntradaPisCofins(categoria, classificacao,
                                                                  int(NumeroNota("ENQUADRAMENTO")), int(entidade), entrada);
        if (NumeroRegra(r, 0) <= 0) {
            faltaPisCofins = true;
        } else {
            Escreve(item, "ID_PARAMETRO_IMP_ENT_PISCOFINS", Regra(r, 0));
            // The base and type of credit have only an exit handler, so nothing runs before the
            // write.
            aplica(DBEdit49, {b_base_credito}, NumeroRegra(r, 6) > 0, "CODIGO_BASE_CREDITO", Regra(r, 6), nullptr,
                   [this] { DBEdit49Exit(*DBEdit49); });
            aplica(DBEdit50, {b_tipo_credito}, NumeroRegra(r, 7) > 0, "CODIGO_TIPO_CREDITO", Regra(r, 7), nullptr,
                   [this] { DBEdit50Exit(*DBEdit50); });
            aplica(DBEdit51, {b_sit_pis_cofins}, !TextoRegra(r, 8).isEmpty(), "SITUACAO_TRIBUTARIA_PIS",
                   TextoRegra(r, 8), [this] { DBEdit51Enter(*DBEdit51); }, [this] { DBEdit51Exit(*DBEdit51); });
            aplica(DBEdit53, {}, NumeroRegra(r, 9) > 0, "ALIQUOTA_PERCENTUAL_PIS", Regra(r, 9),
                   [this] { ValorImpostoEnter(QStringLiteral("DBEdit53")); },
                   [this] { ValorImpostoExit(QStringLiteral("DBEdit53"), *DBEdit53); });
            aplica(DBEdit54, {}, NumeroRegra(r, 10) > 0, "ALIQUOTA_PERCENTUAL_COFINS", Regra(r, 10),
                   [this] { ValorImpostoEnter(QStringLiteral("DBEdit54")); },
                   [this] { ValorImpostoExit(QStringLiteral("DBEdit54"), *DBEdit54); });
            credito(cbPis, "CREDITA_PIS", FlagRegra(r, 17));
            credito(cbCofins, "CREDITA_COFINS", FlagRegra(r, 18));
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse produto: "), e);
        rtl::Abort();
    }

    if (!faltaIcms && !faltaIpi && !faltaPisCofins) {
        // The second pass is needed because handlers run for one field may have locked another
        // that the rules left open. It goes in the order of noting and sets colours too, on edit
        // fields only: window colour when open, button face when locked.
        for (const auto& [controle, aberto] : abertos) {
            controle->SetEnabled(aberto);
            if (dynamic_cast<ui::DBEdit*>(controle)) controle->SetColor(aberto ? ui::clWindow : ui::clBtnFace);
        }
        return true;
    }
    {
        // The block ends the window's life before the taxes are cleared. It shows the item as it
        // stands, with the values from the rules that were found.
        TF_MsgRegraNaoLocalizada janela(this);
        janela.dsItem.SetDataSet(MainTable);
        janela.ChamaTela(faltaIcms, faltaIpi, faltaPisCofins);
    }
    // A partial set of rules is not kept: with ICMS and IPI found but PIS/COFINS lacking, all the
    // taxes go through the clearing, and the clerk starts again from the material code.
    LimpaTributacao();
    Foca(DBEdit1);
    return false;
}

// Opens the material lookup and treats the chosen material as if its code had been typed. Does
// nothing without an open item or when the shared lookup does not exist.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(ui::Component&) {
    if (!MainTable || !MainTable->Active() || !F_PesquisaGlobal2) return;
    Foca(DBEdit1);
    const QVariant fornecedor = ValorNota("CODIGO_FORNECEDOR");
    // The supplier's codes are shown only if the setting is on and the note has a supplier. A note
    // from a client has none to bind, so it gets the plain list.
    const bool comFornecedor = LeConfiguracao(QStringLiteral("utiliza_material_fornecedor")).toInt() == 1 &&
                               fornecedor.isValid() && !fornecedor.isNull() &&
                               !fornecedor.toString().trimmed().isEmpty();
    QString sql = QString::fromUtf8(comFornecedor ? kPesquisaMaterialFornecedor : kPesquisaMaterial);
    ValoresPesquisa valores;
    if (comFornecedor) valores.push_back({QStringLiteral("codigo_fornecedor"), fornecedor});
    // The category is read afresh because it decides the next filter: when it asks for an
    // occurrence bulletin, only materials with a product in some bulletin are offered.
    ReabreCategoria();
    const data::Field* boletim = Q_Categoria.FindField(QStringLiteral("SOLICITAR_BOLETIM_OCORRENCIA"));
    if (boletim && !boletim->IsNull() && boletim->AsInteger() == 1) sql += QLatin1String(kPesquisaBoletim);
    QVariant escolhido;
    // The 2 is the column whose value comes back, the material code. It stands second in both
    // texts, so their column order must stay the same.
    F_PesquisaGlobal2->Open(sql, valores, 2, escolhido, pgWordSearch, 1, 1,
                            [this](ui::DBGridDrawArgs& a) { CorGridPesquisa(a); });
    if (!escolhido.isValid() || escolhido.isNull()) return;
    data::Field* material = MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
    if (material->ReadOnly()) return;
    material->SetValue(escolhido);
    // Setting the field from code does not fire the control's exit, so the checks and defaults are
    // run by hand.
    DBEdit1Exit(*DBEdit1);
}

// Finds the material from the supplier's own code and fills in name, units and warehouse itself,
// without calling DBEdit1Exit. An empty code is ignored.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    const QString texto = Edit1->Text();
    if (texto.isEmpty()) return;
    data::Query& item = *MainTable;
    data::Field* material = item.FieldByName(QStringLiteral("CODIGO_MATERIAL"));

    // 1. The material the note's supplier gives this code.
    data::Query q(&Data_Base());
    // The same code may mean different materials for different suppliers, so the note's supplier
    // is part of the search.
    q.SQL().SetText(QStringLiteral(
        "SELECT MF.CODIGO_MATERIAL, M.DESCRICAO NOME FROM VELDA_MAT.MATERIAL_FORNECEDOR MF\n"
        "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
        " WHERE MF.CODIGO_FORNECEDOR = :codigo_fornecedor AND MF.CODIGO_MATERIAL_FORNECEDOR = :codigo"));
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(ValorNota("CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("codigo"))->SetAsString(texto);
    q.Open();
    if (q.IsEmpty()) {
        // Nothing of an unregistered code is kept: the clerk corrects it or types the material.
        Erro(QStringLiteral("Código Material Fornecedor não Cadastrado !"));
        Foca(DBEdit1);
        rtl::Abort();
    }
    // On an item whose material is locked, the material and name stay and only the supplier's code
    // is written.
    if (!material->ReadOnly()) {
        Escreve(item, "NOME_MATERIAL", q.FieldByName(QStringLiteral("NOME"))->Value());
        material->SetValue(q.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    }
    Escreve(item, "CODIGO_MATERIAL_FORNECEDOR", texto);
    if (DBEdit19->Visible())
        Foca(DBEdit19);
    else
        Foca(DBEdit13);

    // 2. - 3.
    try {
        // The unit's code is found first, since its description is looked up by it. A failure in
        // either lookup is swallowed, and the item goes on.
        const QVariant unidade = BuscaValorCampo(QStringLiteral("VELDA_MAT.MATERIAL"), QStringLiteral("UNIDADE_MEDIDA"),
                                                 QStringLiteral("CODIGO_MATERIAL"), material->Value());
        Escreve(item, "UNIDADE_ENTRADA", unidade);
        Escreve(item, "DESC_UNIDADE_ENTRADA",
                BuscaValorCampo(QStringLiteral("VELDA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("CODIGO_UNIDADE_MEDIDA"), unidade));
    } catch (const std::exception&) {
        // The units show what they can; the material is what counts.
    }
    UnidadeCompraPadrao();

    // 4. A new item goes to the material's warehouse.
    if (item.State() == data::dsInsert && Numero(item, "CODIGO_MATERIAL") != 0) {
        // Takes the material's own warehouse as it is. The search by company and by active stock
        // belongs to DBEdit1Exit.
        const QVariant almoxarifado = BuscaValorCampo(QStringLiteral("VELDA_MAT.MATERIAL"),
                                                      QStringLiteral("CODIGO_ALMOXARIFADO"),
                                                      QStringLiteral("CODIGO_MATERIAL"), material->Value());
        if (!almoxarifado.isValid() || almoxarifado.isNull()) {
            Erro(QStringLiteral("Este material não possui almoxarifado !"));
            // The material, its name and the units written above stay in the item; only the steps
            // after this point are left out.
            rtl::Abort();
        }
        item.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(almoxarifado);
    }
}

// Copies the size grid of the purchase orders delivered by this note to the item, one row for each
// matching grid row of the same material, each with a new key from the sequence. With no linked
// order or no grid the statement inserts nothing and raises no error.
void TF_Nota_Entrada_Detalhe_Item_Novo::Verifica_Insercao_Automatica() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.ITEM_ENTRADA_GRADE (ID_ITEM_ENTRADA_GRADE, SEQUENCIAL_ITEM_ENTRADA, T1, T2, T3, T4, T5,\n"
        "       T6, T7, T8, T9, T10, DESTINO, TIPO)\n"
        "SELECT VELDA_MAT.SQ_ITEM_ENTRADA_GRADE.NEXTVAL, :sequencial_item_entrada, G.T1, G.T2, G.T3, G.T4, G.T5,\n"
        "       G.T6, G.T7, G.T8, G.T9, G.T10, G.DESTINO, G.TIPO\n"
        "  FROM VELDA_MAT.ITEM_COMPRA_GRADE G\n"
        "  JOIN VELDA_MAT.ITEM_COMPRA IC ON IC.ID_ITEM_COMPRA = G.ID_ITEM_COMPRA\n"
        "  JOIN VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE ON OE.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA\n"
        "   AND OE.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA\n"
        " WHERE IC.CODIGO_MATERIAL = :codigo_material\n"
        "   AND OE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"));
    // The item must already have its key, as the new rows hang on it. The statement does not look
    // for rows copied earlier, so each call adds the full set.
    q.ParamByName(QStringLiteral("sequencial_item_entrada"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
    q.ParamByName(QStringLiteral("codigo_material"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    // Executed, not opened, because the statement returns no rows. No commit is made here, so the
    // copied rows depend on the transaction of the caller.
    q.ExecSQL();
}
