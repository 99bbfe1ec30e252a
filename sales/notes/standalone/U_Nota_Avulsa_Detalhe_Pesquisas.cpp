// The lookups of a typed note's header: each button focuses its code edit, offers the rows it may take
// and, when one is chosen, writes its code into the note and runs the edit's exit check. F3 in the
// edit clicks the button, under the edit's own condition.

#include <functional>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

namespace {

// The oldest lookup dialog over a select; Null when cancelled. Parameters other than the search word
// are bound here.
QVariant PesquisaGlobal(const QString& sql, int coluna, bool palavra, const ValoresPesquisa& valores = {}) {
    // The dialog and its query are shared by the lookups that come through here, so the last
    // lookup's rows are closed before the text changes. The parameters are bound after the text,
    // since their names come from it.
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
    // Position of the returned column, counted from 1: the weighing lookup selects PLACA,
    // UF_PLACA, ID_PESAGEM and passes 3, so the weighing id comes back. Reordering a select means
    // changing its number too.
    F_PesquisaGlobal->ResultField = coluna;
    // Goes with the select: the lookups below pass true exactly where the text contains
    // :WordSearch, which is not among the values bound here.
    F_PesquisaGlobal->WordSearch = palavra;
    QVariant resultado;
    F_PesquisaGlobal->Open(resultado);
    return resultado;
}

// Takes the select and the column in the call itself and offers no way to bind values, so the
// selects sent through here carry no parameters.
QVariant PesquisaGlobal2(const QString& sql, int coluna) {
    QVariant resultado;
    F_PesquisaGlobal2->Open(sql, coluna, resultado, pgWordSearch, 1, 1);
    return resultado;
}

}  // namespace

// Works from a table: one row per lookup, and a single loop that gives the button and the edit of
// a row their handlers. The rows copy the widget pointers, so the edits and buttons must exist
// before this runs.
void TF_Nota_Avulsa_Detalhe::LigaPesquisas() {
    // Read from the note when a lookup opens, not when the handlers are wired, so the same handler
    // serves whichever note is current by then.
    const auto empresa = [this] { return Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(); };
    const auto editando = [this] { return detalhe::EmEdicao(&lista_->Q_Nota_Saida); };
    // What F3 asks for before it clicks: the note in edit and the button enabled, one of the two,
    // or nothing.
    enum Condicao { EditandoEBotao, Editando, Botao, Sempre };
    // The coluna member names the note field that takes the chosen code. The f3 condition governs
    // the key alone; a mouse click does not look at it.
    struct Pesquisa {
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
        const char* coluna;
        Condicao f3;
        std::function<QVariant()> abre;
    };
    const std::vector<Pesquisa> pesquisas{
        {DBE_Categoria, SB_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO", EditandoEBotao,
         [=] {
             // A category with PERMISSAO_EMPRESA = 1 needs a row for the note's company in
             // CATEGORIA_PEDIDO_EMPRESA; one with 0 is offered to all companies.
             return PesquisaGlobal(QStringLiteral(
                 "SELECT C.DESCRICAO \"Descrição\", C.SEQUENCIAL_CATEGORIA_PEDIDO \"Número\"\n"
                 "  FROM VELDA_VEN.CATEGORIA_PEDIDO C\n"
                 " WHERE C.PERMITE_NOTA_AVULSA = 1 AND C.ATIVA = 1\n"
                 "   AND ((C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA E\n"
                 "          WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                 "            AND E.CODIGO_EMPRESA = :empresa))\n"
                 "        OR C.PERMISSAO_EMPRESA = 0)\n"
                 " ORDER BY C.DESCRICAO"),
                                   2, false, {{QStringLiteral("empresa"), empresa()}});
         }},
        {DBE_Codigo_Cliente, SB_Cliente, "CODIGO_CLIENTE", EditandoEBotao,
         [] {
             // No column of V_ENTIDADE is shown; the join is there to drop clients whose entity is
             // not in that view.
             return PesquisaGlobal2(QStringLiteral(
                                        "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CNPJ\"\n"
                                        "  FROM VELDA_FIN.CLIENTE C, VELDA_VEN.V_ENTIDADE E\n"
                                        " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                        " ORDER BY C.RAZAO_SOCIAL"),
                                    2);
         }},
        {DBE_Propriedade_Rural, SB_Propriedade_Rural, "ID_PROPRIEDADE_RURAL", Botao,
         [this] {
             // Offers the properties of the entity behind the note's client. While the note has no
             // client the comparison with null matches nothing and the list is empty.
             return PesquisaGlobal(QStringLiteral(
                 "SELECT P.ID_PROPRIEDADE_RURAL \"Código\", P.INSCRICAO \"Inscrição\", P.DESCRICAO \"Nome\",\n"
                 "       P.ENDERECO \"Endereço\"\n"
                 "  FROM VELDA_VEN.V_PROPRIEDADE_RURAL P, VELDA_FIN.CLIENTE C\n"
                 " WHERE C.CODIGO_CLIENTE = :cliente AND P.ID_ENTIDADE = C.ID_ENTIDADE\n"
                 "   AND UPPER(P.DESCRICAO) LIKE :WordSearch\n"
                 " ORDER BY P.ID_PROPRIEDADE_RURAL"),
                                   1, true, {{QStringLiteral("cliente"), Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}});
         }},
        {DBE_Numero_Pedido, SB_Pedido, "NUMERO_PEDIDO", Sempre,
         [=] {
             // NVL turns a null SITUACAO into a blank; without it NOT IN would give unknown and
             // orders with no situation would vanish from the list.
             return PesquisaGlobal(QStringLiteral(
                 "SELECT P.DATA_EMISSAO \"Data Emissão\", P.NUMERO_PEDIDO \"Número\", P.SEQUENCIAL_ROMANEIO \"Romaneio\"\n"
                 "  FROM VELDA_VEN.PEDIDO P\n"
                 " WHERE P.CODIGO_EMPRESA = :empresa AND P.SEQUENCIAL_ROMANEIO IS NOT NULL\n"
                 "   AND NVL(P.SITUACAO, ' ') NOT IN ('F', 'C', 'R')\n"
                 " ORDER BY P.DATA_EMISSAO DESC, P.NUMERO_PEDIDO DESC"),
                                   2, false, {{QStringLiteral("empresa"), empresa()}});
         }},
        {DBE_Transportadora, SB_Transportadora, "SEQUENCIAL_TRANSPORTADORA", EditandoEBotao,
         [] {
             return PesquisaGlobal(QStringLiteral(
                 "SELECT T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                 "  FROM VELDA_VEN.TRANSPORTADORA T, VELDA_VEN.V_ENTIDADE E\n"
                 " WHERE E.ID_ENTIDADE = T.ID_ENTIDADE AND UPPER(T.RAZAO_SOCIAL) LIKE :WordSearch\n"
                 " ORDER BY T.RAZAO_SOCIAL"),
                                   2, true);
         }},
        {DBE_Porto, SB_Porto, "SEQUENCIAL_PORTO", Botao,
         [] {
             return PesquisaGlobal(QStringLiteral(
                 "SELECT SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\" FROM VELDA_VEN.PORTO\n"
                 " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
                                   1, true);
         }},
        {DBE_Pesagem, SB_Pesagem, "ID_PESAGEM", Sempre,
         [=] {
             // A weighing needs a gross weight above zero, which also leaves out a null one, while
             // a null CANCELADO counts as not cancelled.
             return PesquisaGlobal(QStringLiteral(
                 "SELECT PLACA \"Placa\", UF_PLACA \"UF\", ID_PESAGEM \"Pesagem\", DATA_CRIACAO \"Data\",\n"
                 "       OBSERVACAO \"Observação\"\n"
                 "  FROM VELDA_PEC.PESAGEM\n"
                 " WHERE CODIGO_EMPRESA = :empresa AND PESO_BRUTO > 0 AND NVL(CANCELADO, 0) = 0\n"
                 " ORDER BY DATA_CRIACAO DESC, ID_PESAGEM"),
                                   3, false, {{QStringLiteral("empresa"), empresa()}});
         }},
        {DBE_Condicao_Pagamento, SB_Condicao_Pagamento, "CODIGO_CONDICAO_PAGAMENTO", Editando,
         [] {
             return PesquisaGlobal(QStringLiteral(
                 "SELECT DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                 "  FROM VELDA_VEN.CONDICAO_PAGAMENTO ORDER BY DESCRICAO"),
                                   2, false);
         }},
        {DBE_Especie_Cobranca, SB_Especie_Cobranca, "ID_ESPECIE_COBRANCA", Editando,
         [] {
             return PesquisaGlobal(QStringLiteral(
                 "SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\",\n"
                 "       DECODE(TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', '') \"Tipo\"\n"
                 "  FROM VELDA_FIN.ESPECIE_COBRANCA\n"
                 " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
                                   2, true);
         }},
        {DBE_Codigo_Indice, SB_Indice, "CODIGO_INDICE", Botao,
         [] {
             return PesquisaGlobal(QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\"\n"
                                                  "  FROM VELDA_FIN.INDICE ORDER BY DESCRICAO"),
                                   2, false);
         }},
        {DBE_Codigo_Atividade, SB_Codigo_Atividade, "CODIGO_ATIVIDADE_SERVICO", Botao,
         [] {
             // The code is handed on as text. A null goes back untouched, because the click
             // handler takes null to mean that nothing was chosen.
             const QVariant codigo = PesquisaGlobal2(
                 QStringLiteral("SELECT CODIGO_ATIVIDADE \"Código\", DESCRICAO \"Descrição\"\n"
                                "  FROM VELDA_MAT.CODIGO_ATIVIDADE ORDER BY CODIGO_ATIVIDADE"),
                 1);
             return codigo.isNull() ? codigo : QVariant(codigo.toString());
         }},
    };
    for (const Pesquisa& p : pesquisas) {
        // The row is captured by copy, since the table is gone once this method returns. The
        // pointers in it still lead to the live widgets.
        p.botao->OnClick = [this, p](ui::Component&) {
            if (p.edit->CanFocus()) p.edit->SetFocus();
            const QVariant valor = p.abre();
            if (valor.isNull()) return;
            // A note only viewed keeps its values (the order and weighing lookups open also then).
            if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
            Nota().FieldByName(QLatin1String(p.coluna))->SetValue(valor);
            // Setting the field from code does not leave the edit, so its exit check is called by
            // hand. It is looked up at click time, so a handler assigned after this wiring still
            // runs.
            if (p.edit->OnExit) p.edit->OnExit(*p.edit);
        };
        p.edit->OnKeyDown = [p, editando](ui::Control&, int& key, ui::TShiftState shift) {
            // Plain F3 alone is taken; with Shift, Ctrl or Alt held the key passes on unchanged.
            if (key != ui::VK_F3 || shift != 0) return;
            // No test below matches Sempre, so it stays true: F3 on the order number of a viewed
            // note opens the list, and the click handler then drops the choice.
            bool pode = true;
            if (p.f3 == EditandoEBotao) pode = editando() && p.botao->Enabled();
            if (p.f3 == Editando) pode = editando();
            if (p.f3 == Botao) pode = p.botao->Enabled();
            if (!pode) return;
            // Zeroed before the click, so the key counts as used and gets no further handling
            // after the dialog closes.
            key = 0;
            p.botao->Click();
        };
    }
}
