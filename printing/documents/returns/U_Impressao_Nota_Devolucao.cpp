/*
 * Prints the customer returns chosen by a header query as one text-printer job and records each
 * printed number in the database. ImprimeNotaDevolucao sets up the caller's printer component,
 * opens the job and hands it to TExecucao, which walks the header rows and, for each return,
 * settles the number, lays out the pages and writes the result back. A TMembroDevolucao describes
 * one form: its cells, its page limits, its numbering and its optional callbacks. The remaining
 * functions build the SQL texts and cells such a description can use. The two halves meet in the
 * column aliases, so an alias renamed in a statement must be renamed in the code that reads it.
 * Numbers are drawn under a table lock in the shared session, so every path out of a run has to
 * commit or roll back.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

#include <algorithm>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "printing/notes/formulario/U_NumeracaoNota.h"

using formulario::Campo;
using formulario::TFormularioNota;

namespace devolucao {

const QString kMaisItensQuePermitido = QStringLiteral("A nota possui mais itens que o permitido!");
// The %1 is still in place when the text goes to ProximoNumeroFormulario, together with the
// company code.
const QString kSemSequencia = QStringLiteral("Não há sequência de nota cadastrada para a empresa %1!");

namespace {

// These three readers use the field without testing it, so the statement behind the dataset has to
// select the column under exactly this alias.
QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
bool Nulo(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->IsNull();
}
// Shares its name with the cell builder further down; the argument lists tell the two apart.
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}

// The status write-back of a return, as one block that commits itself. A number the note already had
// never lowers the company's sequence.
void GravaDevolucao(data::Database& db, const data::Dataset& cab, double nota, bool sorteado,
                    const TMarcasGravacao& marcas = {}) {
    // A line supplied by the member replaces the standard one whole, so it has to carry the same
    // SQL keywords; an empty one keeps the standard text.
    const auto linha = [](const QString& marcada, const char* simples) {
        return (marcada.isEmpty() ? QString::fromLatin1(simples) : marcada) + QLatin1Char('\n');
    };
    data::Query q(&db, QStringLiteral("Q_Grava_Devolucao"));
    // The return and the company's sequence change in one block, so neither is stored without the
    // other. With sorteado the sequence takes the number as it is; otherwise GREATEST protects it:
    // with the sequence at 1500, reprinting note 1490 leaves 1500, while note 1510 raises it to
    // 1510. The COMMIT inside the block also ends the transaction opened by Sorteia and so
    // releases its table lock.
    q.SQL().SetText(
        linha(marcas.begin, " BEGIN  ") + linha(marcas.updateDevolucao, "  UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE  ") +
        QStringLiteral("         SET SITUACAO = 'I', \n"
                       "             NUMERO_NOTA_ENTRADA = :nota \n"
                       "   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE; \n") +
        linha(marcas.updateSequencia, " UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA ") +
        (sorteado ? QStringLiteral("    SET SEQUENCIA_NOTA = :nota     \n")
                  : QStringLiteral("    SET SEQUENCIA_NOTA = GREATEST(SEQUENCIA_NOTA, :nota)     \n")) +
        QStringLiteral("  WHERE CODIGO_EMPRESA = :empresa; \n"
                       " COMMIT;       \n"
                       " END;          "));
    // One value serves both places where the block names :nota, the return and the sequence.
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(Numero(cab, "CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(Numero(cab, "ID_DEVOLUCAO_CLIENTE"));
    q.ExecSQL();
}

// The number after the six-zero rule: a number whose last six digits are all 0 is never printed.
double SeisZeros(double nota) {
    // Going through an integer gives plain digits, where a double of this size could come out in
    // exponent form. 1000000 becomes 1000001 and 1234567 stays. The length test leaves numbers of
    // up to six digits alone, 0 among them.
    const QString digitos = QString::number(qlonglong(nota));
    if (digitos.size() > 6 && digitos.right(6).toLongLong() == 0) return nota + 1;
    return nota;
}

// Reads the address of the rural property that replaces the customer's on the note. No id, or an
// id without a row, gives nullopt, which makes ColunasEndereco fall back to the customer's
// columns.
std::optional<std::array<QString, 6>> ConsultaPropriedade(const QVariant& propriedade, const QString& marca) {
    if (propriedade.isNull() || !propriedade.isValid()) return std::nullopt;
    data::Query q(&Data_Base(), QStringLiteral("Q_Propriedade"));
    // The nvl calls turn a missing column into the text 0, so a property found with gaps in its
    // address prints 0 there and does not take the customer's value.
    q.SQL().SetText(
        QStringLiteral("select ") + (marca.isEmpty() ? QString() : marca + QLatin1Char(' ')) +
        QStringLiteral("nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, "
                       "nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor  "
                       "from velda_coop.propriedade_rural\n"
                       " where id_propriedade_rural  = :propriedade"));
    q.ParamByName(QStringLiteral("propriedade"))->SetAsFloat(propriedade.toDouble());
    q.Open();
    if (q.Eof()) return std::nullopt;
    // The array order differs from the select order: the producer registration comes third.
    // VinculaEndereco binds by position with its own list of names, so both orders must change
    // together.
    return std::array<QString, 6>{Texto(q, "endereco"), Texto(q, "bairro"), Texto(q, "inscricao_produtor"),
                                  Texto(q, "cidade"),   Texto(q, "cep"),    Texto(q, "uf")};
}

// Prefers the dialog named PrintDialog1 on the calling screen, so that choices already held there
// are used. A false result makes ImprimeNotaDevolucao return before the job is opened.
bool Confirma(ui::Component* owner, textprint::TRDprint& rd) {
    ui::PrintDialog* dialogo = owner ? owner->Find<ui::PrintDialog>(QStringLiteral("PrintDialog1")) : nullptr;
    if (dialogo) return formulario::ConfirmaImpressora(*dialogo, rd);
    // Without a dialog on the caller, a temporary one without owner serves and is destroyed on
    // return.
    ui::PrintDialog proprio(nullptr, QStringLiteral("PrintDialog1"));
    return formulario::ConfirmaImpressora(proprio, rd);
}

// One run over all selected returns. It holds references to the printer, the form description and
// the call, so those must outlive it; ImprimeNotaDevolucao creates it as a temporary within a
// single statement.
class TExecucao {
  public:
    TExecucao(textprint::TRDprint& rd, const TMembroDevolucao& m, const TChamada& chamada)
        : rd_(rd), m_(m), chamada_(chamada), p_(rd), db_(Data_Base()) {}

    // Opens the header query through the member's own preparation and handles its rows in query
    // order. With the limited single page, the capacity pass goes first and leaves the cursor back
    // on the first row.
    void Executa() {
        auto cab = std::make_unique<data::Query>(&db_, QStringLiteral("Q_Nota_Devolucao"));
        m_.preparaCabecalho(*cab, chamada_);
        cab->Open();
        cab->First();
        if (m_.paginacao == TPaginacao::UmaPaginaLimite) ConfereCapacidade(*cab);
        // The page feed comes between returns, not before the first or after the last: three
        // returns cause two feeds here. An empty selection prints nothing, though the caller still
        // opens and closes the job.
        for (bool primeira = true; !cab->Eof(); primeira = false) {
            if (!primeira) rd_.Novapagina();
            Devolucao(*cab);
            cab->Next();
        }
        cab->Close();
    }

  private:
    // Opens a fresh item query for one return and gives it to the caller, positioned on its first
    // row. The parameter is bound after preparaItens because the statement has to exist by then,
    // and vinculaItens comes last so it can add parameters of its own or override this one.
    std::unique_ptr<data::Query> Itens(const data::Dataset& cab) {
        auto q = std::make_unique<data::Query>(&db_, QStringLiteral("Q_Item_Devolucao"));
        m_.preparaItens(*q);
        q->ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))
            ->SetAsFloat(Numero(cab, "ID_DEVOLUCAO_CLIENTE"));
        if (m_.vinculaItens) m_.vinculaItens(*q, cab);
        q->Open();
        q->First();
        return q;
    }

    // Every return of the run is counted before anything of it is printed or written.
    void ConfereCapacidade(data::Query& cab) {
        // Each item query is opened just for counting and dropped; PaginaUnica opens it again to
        // print. A count equal to limiteLinhas still fits.
        for (; !cab.Eof(); cab.Next()) {
            auto itens = Itens(cab);
            if (m_.contaLinhas(*itens, cab) > m_.limiteLinhas) {
                ui::MessageDlg(kMaisItensQuePermitido, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
                // One return that is too long stops the whole run, including returns that would
                // fit. The exception reaches the catch in ImprimeNotaDevolucao, which cancels the
                // job.
                rtl::Abort();
            }
        }
        // The counting loop leaves the cursor at the end, and without this the printing loop would
        // find no returns.
        cab.First();
    }

    bool Gravavel(const data::Dataset& cab) const {
        if (m_.guarda == TGuardaGravacao::NotaNaoImpressa) return Texto(cab, "SITUACAO") != QLatin1String("I");
        if (m_.guarda == TGuardaGravacao::NotaNaoCancelada) return Texto(cab, "SITUACAO") != QLatin1String("C");
        const QString s = m_.guarda == TGuardaGravacao::SituacaoNota ? Texto(cab, "SITUACAO")
                                                                     : Texto(cab, "SITUACAO_DEVOLUCAO");
        return s != QLatin1String("I") && s != QLatin1String("C");
    }

    // The lock and the draw in the session's transaction; a failure rolls it back.
    double Sorteia(const data::Dataset& cab) {
        // A transaction already running in the session is joined, not nested. Either way it stays
        // open on return, because the lock must last until the number is stored.
        if (!db_.InTransaction()) db_.StartTransaction();
        if (m_.proximoNumero) {
            // The lock has to come before the member reads the next number; otherwise two stations
            // could read the same value and print it twice. It is held until the commit or
            // rollback.
            auto trava = std::make_unique<data::Query>(&db_, QStringLiteral("Q_TravaSequencia"));
            trava->SQL().SetText(QStringLiteral("Begin \n"
                                                "lock table velda_mat.nota_saida_sequencia in exclusive mode; \n"
                                                "End; "));
            trava->ExecSQL();
            return m_.proximoNumero(db_, cab);
        }
        // Without a rule of the member's own, the common draw by company is used.
        return formulario::ProximoNumeroFormulario(db_, Numero(cab, "CODIGO_EMPRESA"), kSemSequencia);
    }

    // Takes one return through number, pages and write-back. Whether it may be written is decided
    // first, from the row as fetched, and holds for both the draw and the later write. A return
    // that draws nothing prints the number stored in its entry note.
    void Devolucao(data::Dataset& cab) {
        const bool gravavel = Gravavel(cab);
        double nota = Numero(cab, "NOTA_ENTRADA");
        bool sorteado = false, numerada = false;
        switch (m_.numeracao) {
            // Here the number is stored before the first line is printed. If the printing fails
            // afterwards, the number stays committed, and the rollback in ImprimeNotaDevolucao no
            // longer reaches it.
            case TNumeracaoDevolucao::Sequencia:
                // Only a number the write-back stores is drawn; a reprint keeps its own.
                if (Texto(cab, "SITUACAO_DEVOLUCAO") != QLatin1String("I") && gravavel) {
                    try {
                        nota = SeisZeros(Sorteia(cab));
                        // Passing true sets the sequence to the number just drawn, after the
                        // six-zero step, so a number raised by SeisZeros is also the one the
                        // sequence continues from.
                        GravaDevolucao(db_, cab, nota, true);
                        // The block has already committed in the database; this closes the
                        // session's own transaction if it still counts as open.
                        if (db_.InTransaction()) db_.Commit();
                    } catch (...) {
                        // Frees the sequence table for other stations before the error travels on.
                        if (db_.InTransaction()) db_.Rollback();
                        throw;
                    }
                }
                break;
            // Draws a number when the controla_formulario setting is present and 0; a null setting
            // draws nothing. The note must also not be printed yet and must be writable. The two
            // reprint flags exclude further cases, and TIPO_NOTA is read only when
            // reimpressaoTipoNota is set, so only those members need it in their header. Unlike
            // the case above, the number is stored after the pages, and the transaction stays open
            // meanwhile.
            case TNumeracaoDevolucao::SequenciaControlada: {
                const QVariant controla = LeConfiguracao(QStringLiteral("controla_formulario"));
                if (!controla.isNull() && controla.toDouble() == 0 &&
                    Texto(cab, "SITUACAO") != QLatin1String("I") && gravavel &&
                    !(m_.reimpressaoPelaDevolucao && Texto(cab, "SITUACAO_DEVOLUCAO") == QLatin1String("I")) &&
                    !(m_.reimpressaoTipoNota && Texto(cab, "TIPO_NOTA") == QLatin1String("T"))) {
                    try {
                        nota = Sorteia(cab);
                    } catch (...) {
                        // Nothing has been stored at this point, so undoing the draw costs no
                        // number and lifts the lock.
                        if (db_.InTransaction()) db_.Rollback();
                        throw;
                    }
                    // A number of its own is no draw from the sequence: the sequence is never lowered.
                    sorteado = !m_.proximoNumero;
                    // Lets a member with gravaSoNumerada write back this return while leaving
                    // reprints of stored numbers untouched.
                    numerada = true;
                }
                break;
            }
            // Keeps the entry note's own number; the write-back below then uses GREATEST, since
            // sorteado is still false.
            case TNumeracaoDevolucao::Guardada:
                break;
        }
        // Has to be set before the pages, because Numeros takes the number from this field.
        nota_ = nota;

        if (m_.paginacao == TPaginacao::Continua)
            PaginasContinuas(cab);
        else if (m_.paginacao == TPaginacao::Antecipada)
            PaginasAntecipadas(cab);
        else
            PaginaUnica(cab);

        // The Sequencia case was written before printing and is skipped here. For the others, the
        // write follows the pages, so an exception during printing leaves the return unmarked and
        // its draw is rolled back by the caller.
        if (m_.numeracao != TNumeracaoDevolucao::Sequencia && (numerada || !m_.gravaSoNumerada)) {
            // A member's own gravacao replaces the standard block entirely, including the update
            // of the sequence.
            if (gravavel && m_.gravacao)
                m_.gravacao(db_, cab, nota);
            else if (gravavel)
                GravaDevolucao(db_, cab, nota, sorteado, m_.marcasGravacao);
            // Runs even when the return was not writable, so no transaction is carried over to the
            // next return from here.
            if (db_.InTransaction()) db_.Commit();
        }
        // Called for every return that got this far, whether or not anything was written; for a
        // written return, the data is committed by now.
        if (m_.aposPaginas) m_.aposPaginas(db_, cab, nota);
    }

    // Prints the current number into each listed cell. textoNumero is called without a test, even
    // for an empty list, so each member has to supply it.
    void Numeros(const std::vector<TCelulaNumero>& celulas) {
        const QString texto = m_.textoNumero(nota_);
        for (const TCelulaNumero& c : celulas) p_.Imp(c.linha, c.coluna, texto, c.estilo);
    }

    // Prints the head of a sheet and places the row cursor. The continuation cells and row apply
    // when the member gives them; otherwise the first sheet's are used again.
    void Cabecalho(data::Dataset& cab, bool continuacao) {
        // The form's cells past its last row or column are held by the open job.
        if (!iniciado_) {
            // Set at the first head of the run, after the job is open, and then kept for all later
            // sheets and returns. A zero leaves the size chosen before the opening.
            if (m_.linhasTrabalho > 0) rd_.TamanhoQteLinhas = m_.linhasTrabalho;
            if (m_.colunasTrabalho > 0) rd_.TamanhoQteColunas = m_.colunasTrabalho;
            iniciado_ = true;
        }
        p_.Campos(continuacao && !m_.cabecalhoContinuacao.empty() ? m_.cabecalhoContinuacao : m_.cabecalho,
                  cab);
        Numeros(m_.numeroCabecalho);
        // The cursor is left on the row before the body, since the item loops advance before they
        // print: with linhaAposCabecalho at 20, the first item lands on row 21.
        p_.linha = continuacao && m_.linhaAposCabecalhoContinuacao > 0 ? m_.linhaAposCabecalhoContinuacao
                                                                          : m_.linhaAposCabecalho;
    }

    // One row of the body by its kind: a product (with a code), a discount (neither code nor
    // observation) or a text broken at its carriage returns.
    void LinhaPorTipo(data::Dataset& itens) {
        // The second half of SqlItensDescontos yields null in both columns, which is how its rows
        // are recognised as discounts. A row with a product code goes to the item cells even if it
        // also carries an observation.
        const bool semCodigo = Nulo(itens, "CODIGO_PRODUTO");
        if (semCodigo && Nulo(itens, "OBSERVACAO"))
            p_.Campos(m_.desconto, itens);
        else if (semCodigo)
            p_.ImprimeTextoComQuebras(Texto(itens, "OBSERVACAO"), m_.colunaTexto, false);
        else
            p_.Campos(m_.item, itens);
    }

    // Closes a return on its last sheet. That sheet may have number cells of its own; when the
    // member gives none, the cells used at the foot of the other sheets serve here too.
    void Rodape(data::Dataset& cab) {
        p_.Campos(m_.rodape, cab);
        Numeros(m_.numeroUltimaFolha.empty() ? m_.numeroRodape : m_.numeroUltimaFolha);
        if (m_.notasReferenciadas.linha > 0) NotasReferenciadas(cab);
        if (m_.aposRodape) m_.aposRodape(p_, cab);
    }

    // Lists the outgoing notes this return refers to, below a title on the first reserved row.
    void NotasReferenciadas(const data::Dataset& cab) {
        const TNotasReferenciadas& n = m_.notasReferenciadas;
        data::Query q(&db_, QStringLiteral("Q_Notas_Referenciadas"));
        q.SQL().SetText(QStringLiteral(" SELECT ") + (n.marca.isEmpty() ? QString() : n.marca + QLatin1Char(' ')) +
                        QStringLiteral("NS.NOTA_SAIDA, NS.DATA_EMISSAO\n"
                                       "  FROM VELDA_MAT.NOTA_SAIDA NS,\n"
                                       "       VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
                                       " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
                                       "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "));
        q.ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(Numero(cab, "ID_DEVOLUCAO_CLIENTE"));
        q.Open();
        // Without linked notes not even the title is printed.
        if (q.Eof()) return;
        p_.Imp(n.linha, n.coluna, QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
        // With linha at 50 and ultimaLinha at 53, the title takes row 50 and up to three notes
        // follow on 51 to 53. Further notes are left out, so the list cannot run over the cells
        // below.
        for (int linha = n.linha + 1; linha <= n.ultimaLinha && !q.Eof(); ++linha, q.Next())
            p_.Imp(linha, n.coluna,
                   QStringLiteral("NOTA FISCAL Nro. ") + Texto(q, "NOTA_SAIDA") + QStringLiteral(" EMITIDA EM: ") +
                       Texto(q, "DATA_EMISSAO"));
    }

    // Prints an item's observation on one extra row below it, cut to the member's width. The test
    // must stay the same as the one PaginasContinuas uses to give such an item a weight of 2, or
    // the planned breaks no longer match the rows used.
    void ObservacaoItem(const data::Dataset& item) {
        if (m_.colunaObservacaoItem <= 0 || Nulo(item, "OBSERVACAO")) return;
        ++p_.linha;
        p_.Imp(p_.linha, m_.colunaObservacaoItem,
               TextoEmUmaLinha(Texto(item, "OBSERVACAO")).left(m_.corteObservacaoItem));
    }

    // Works in two passes over the same item query: the first gathers the height and value of each
    // row so that TCorpoContinuo can plan the breaks, the second prints and follows that plan by
    // row index. Whatever adds rows while printing must therefore be counted in the weight
    // beforehand.
    void PaginasContinuas(data::Dataset& cab) {
        auto itens = Itens(cab);
        std::vector<formulario::TCorpoContinuo::Linha> linhas;
        for (int indice = 0; !itens->Eof(); itens->Next(), ++indice) {
            const bool obs = m_.colunaObservacaoItem > 0 && !Nulo(*itens, "OBSERVACAO");
            // A member's own weight takes precedence; otherwise an item counts one row, or two
            // when its observation is printed below it.
            const int peso = m_.pesoLinha ? m_.pesoLinha(*itens, indice) : obs ? 2 : 1;
            linhas.push_back({peso, Numero(*itens, "VALOR_TOTAL_PRODUTO")});
        }
        formulario::TCorpoContinuo plano(
            linhas, m_.capacidade,
            {m_.quebraAposUltima, m_.divisor, m_.capacidadePrimeira, m_.transporteOcupa, m_.ultimaCheia});
        // The foot never shares a row with item lines: it then stands alone on the next sheet.
        if (m_.primeiraLinhaRodape && plano.PesoUltimaFolha() > 0) {
            // The last row the body would use on the final sheet. With the head ending at 20, a
            // carried-total line and a weight of 10, it is 31.
            const int ultima =
                m_.linhaAposCabecalho + (plano.UltimaComTransporte() ? 1 : 0) + plano.PesoUltimaFolha();
            // A foot that starts on that same row already forces a further sheet: body to 31 and
            // foot at 31 breaks, foot at 32 stays.
            if (ultima >= m_.primeiraLinhaRodape(cab)) plano.QuebraNoFim();
        }

        Cabecalho(cab, false);
        // Remembers that a sheet was just broken, so that the carried total is printed once the
        // next item is known to exist. When the break comes after the last item, the final sheet
        // gets the foot without that line.
        bool pendente = false;
        double total = 0;
        int i = 0, folha = 0;
        // The planning pass ended past the last row, so the query is rewound; i has to restart at
        // 0 with it, because the plan is asked by that index.
        for (itens->First(); !itens->Eof(); itens->Next(), ++i) {
            ++p_.linha;
            // A carried total of exactly 0 gets no line, and the item takes its row instead.
            if (pendente && total != 0) {
                if (m_.linhaDeTransporte)
                    m_.linhaDeTransporte(p_, p_.linha, total);
                else
                    p_.Imp(p_.linha, m_.colunaDeTransporte > 0 ? m_.colunaDeTransporte : m_.colunaTransporte,
                           m_.deTransporte + rtl::FormatFloat(m_.mascaraDeTransporte, total));
                // The carried total used up the row meant for the item, so the item moves one row
                // down.
                ++p_.linha;
            }
            pendente = false;
            // A member that prints the row itself reports the last row it reached, which may lie
            // below the cursor; the other ways leave 0.
            int ultimaImpressa = 0;
            if (m_.imprimeLinha)
                ultimaImpressa = m_.imprimeLinha(p_, cab, *itens);
            else if (m_.tiposDeLinha)
                LinhaPorTipo(*itens);
            else
                p_.Campos(m_.item, *itens);
            // Discount and text rows carry no product code and skip this callback.
            if (m_.aposProduto && !Nulo(*itens, "CODIGO_PRODUTO")) m_.aposProduto(p_, cab, *itens);
            ObservacaoItem(*itens);
            // The total is not reset at a break: with 100 and 50 on the first sheet and 25 on the
            // second, the carried amounts are 150 and then 175.
            total = hostdb::decimal::add(total, Numero(*itens, "VALOR_TOTAL_PRODUTO"));
            if (plano.QuebraApos(i)) {
                // Taking the larger row keeps the carried total below everything printed: with the
                // cursor at 30 and a member that reached 33, it goes on row 34.
                p_.linha = std::max(p_.linha, ultimaImpressa) + 1;
                if (m_.linhaATransportar)
                    m_.linhaATransportar(p_, p_.linha, total);
                else
                    p_.Imp(p_.linha, m_.colunaTransporte,
                           m_.aTransportar + rtl::FormatFloat(m_.mascaraATransportar, total));
                pendente = true;
                ++folha;
                // The rest of the old sheet, that is its closing cells, sheet mark and number,
                // must be printed before Novapagina, since what follows that call belongs to the
                // next sheet.
                p_.Campos(m_.continuacao, cab);
                if (m_.marcaFolha) m_.marcaFolha(p_, folha, plano.Folhas(), true);
                Numeros(m_.numeroRodape);
                rd_.Novapagina();
                Cabecalho(cab, true);
            }
        }
        // With no items at all, the loop does nothing and the return still gets its head and foot
        // on one sheet.
        Rodape(cab);
        if (m_.marcaFolha) m_.marcaFolha(p_, plano.Folhas(), plano.Folhas(), false);
        // The item query has already been read to its end here, so a callback that wants its rows
        // must rewind it.
        if (m_.aposRodapeItens) m_.aposRodapeItens(p_, cab, *itens);
    }

    // Decides on a break before each row is printed, from a running count of lines and without a
    // plan. The last row is held to a tighter test, so that the closing observation still fits
    // beneath it. The header must select OBSERVACOES, and the items QTD_ITENS.
    void PaginasAntecipadas(data::Dataset& cab) {
        auto itens = Itens(cab);
        QString obs = TextoEmUmaLinha(Texto(cab, "OBSERVACOES")).trimmed();
        const int pedaco = m_.pedacoObservacaoFinal;
        // Rounds up to whole lines: 130 characters in pieces of 60 give (130 + 59) / 60 = 3, and
        // an empty text gives 0. The piece length is a divisor, so it must be above zero.
        const int linhasObs = int((obs.size() + pedaco - 1) / pedaco);
        // contador counts the lines on the current sheet and starts again after a break; indice
        // counts through the whole return and is compared with QTD_ITENS.
        int contador = 0, indice = 0;
        double total = 0;
        const auto verifica = [&]() {
            const bool ultima = indice == itens->FieldByName(QStringLiteral("QTD_ITENS"))->AsInteger();
            if (contador <= m_.limitePagina && !(ultima && contador + linhasObs > m_.limitePagina)) return;
            // The row goes to the next sheet: the carried total where it would have printed.
            p_.Imp(p_.linha, m_.colunaTransporte,
                   m_.aTransportar + rtl::FormatFloat(m_.mascaraATransportar, total));
            p_.Campos(m_.continuacao, cab);
            rd_.Novapagina();
            Cabecalho(cab, true);
            // Head, then carried total, then the waiting row: the two increments here leave the
            // cursor where the caller goes on to print.
            ++p_.linha;
            p_.Imp(p_.linha, m_.colunaTransporte,
                   m_.deTransporte + rtl::FormatFloat(m_.mascaraDeTransporte, total));
            // The new sheet already holds the carried total and the row about to be printed.
            contador = 2;
            ++p_.linha;
        };
        Cabecalho(cab, false);
        // A return without item rows leaves this false, and its closing observation is then not
        // printed.
        bool algum = false;
        for (; !itens->Eof(); itens->Next()) {
            algum = true;
            ++p_.linha;
            ++indice;
            ++contador;
            // Cursor and counters already stand on this row's place, which is what the check
            // expects; it may move the row to a new sheet before anything of it is printed.
            verifica();
            const bool semCodigo = Nulo(*itens, "CODIGO_PRODUTO");
            if (semCodigo && Nulo(*itens, "OBSERVACAO")) {
                p_.Campos(m_.desconto, *itens);
            } else if (semCodigo) {
                // The callback counts the further lines of the text, so a long observation can
                // itself run over to the next sheet.
                p_.ImprimeTextoComQuebras(Texto(*itens, "OBSERVACAO"), m_.colunaTexto, false, [&]() {
                    ++contador;
                    ++indice;
                    verifica();
                });
            } else {
                p_.Campos(m_.item, *itens);
                // Only product rows enter the carried total; discounts and texts leave it
                // unchanged.
                total = hostdb::decimal::add(total, Numero(*itens, "VALOR_TOTAL_PRODUTO"));
            }
        }
        // Prints the observation piece by piece in the rows the break test kept free. A remainder
        // holding nothing but spaces ends the loop and takes no row.
        for (; algum && !obs.trimmed().isEmpty(); obs = obs.mid(pedaco)) {
            ++p_.linha;
            p_.Imp(p_.linha, m_.colunaObservacaoFinal, obs.left(pedaco));
        }
        Rodape(cab);
    }

    // Prints all items on one sheet without any check of its own. For the limited form
    // ConfereCapacidade has compared the line count beforehand; for other forms that end up here
    // the item query sets the length.
    void PaginaUnica(data::Dataset& cab) {
        auto itens = Itens(cab);
        Cabecalho(cab, false);
        for (; !itens->Eof(); itens->Next()) {
            ++p_.linha;
            LinhaPorTipo(*itens);
        }
        // The cursor still stands at the body's last row, so the callback can continue below it.
        if (m_.aposItens) m_.aposItens(p_, cab);
        Rodape(cab);
    }

    textprint::TRDprint& rd_;
    const TMembroDevolucao& m_;
    const TChamada& chamada_;
    // Its linha is the row cursor shared by the head, the item loops and the member callbacks.
    TFormularioNota p_;
    data::Database& db_;
    // Number of the return being printed; Devolucao replaces it for each one.
    double nota_ = 0;
    // Turns true at the first head and stays so for the whole run, not per return.
    bool iniciado_ = false;
};

}  // namespace

// Collects the ids the calling screen keeps as properties. Without an owner the call stays empty,
// which later means the customer's own address.
TChamada LeChamada(ui::Component* owner) {
    TChamada c;
    if (!owner) return c;
    c.propriedade = owner->property("ID_PROPRIEDADE_RURAL");
    c.devolucaoAtual = owner->property("ID_DEVOLUCAO_CLIENTE");
    return c;
}

// Runs one complete print job for a form. The printer must not be null; the owner may be. Page
// settings come before the job is opened, the printer setup after it, and any exception past that
// point cancels the job. Of the settings changed here, ArquivoPdf and AjustaPagina are put back
// afterwards, while the other sizes and options stay on the caller's component.
void ImprimeNotaDevolucao(ui::Component* owner, textprint::TRDprint* rd, const TMembroDevolucao& membro) {
    // Printing to a file, chosen in the dialog, holds for this run only.
    struct GuardaArquivoPdf {
        textprint::TRDprint& rd;
        bool pdf;
        // Set up ahead of the confirmation, so the old value returns on every way out: declined
        // dialog, exception or normal end.
        ~GuardaArquivoPdf() { rd.ArquivoPdf = pdf; }
    } guardaArquivoPdf{*rd, rd->ArquivoPdf};
    if ((membro.confirmacao == TConfirmacao::DialogoChamador ||
         membro.confirmacao == TConfirmacao::DialogoChamadorSetup) &&
        !Confirma(owner, *rd))
        return;
    TChamada chamada = LeChamada(owner);
    // Zero sizes and options without a value leave the component as the caller configured it.
    if (membro.pagina.linhas > 0) rd->TamanhoQteLinhas = membro.pagina.linhas;
    if (membro.pagina.colunas > 0) rd->TamanhoQteColunas = membro.pagina.colunas;
    if (membro.pagina.lpp) rd->TamanhoQteLPP = *membro.pagina.lpp;
    if (membro.pagina.fonte) rd->FonteTamanhoPadrao = *membro.pagina.fonte;
    if (membro.pagina.gerenciador) rd->UsaGerenciadorImpr = *membro.pagina.gerenciador;
    if (membro.pagina.preview) rd->OpcoesPreview.Preview = *membro.pagina.preview;
    // The caller's component holds its own pages again once the run is over.
    struct GuardaAjuste {
        textprint::TRDprint& rd;
        bool ajusta;
        // Runs after Fechar or Cancela, since the guard lives until the function ends; the job
        // itself keeps the form's setting throughout.
        ~GuardaAjuste() { rd.AjustaPagina = ajusta; }
    } guardaAjuste{*rd, rd->AjustaPagina};
    // The guard above has already taken the old value, so this assignment must stay below it.
    if (membro.pagina.ajusta) rd->AjustaPagina = *membro.pagina.ajusta;
    rd->Abrir();
    try {
        // With SetupPortao a declined setup stops the run and cancels the open job. The two modes
        // below show the same setup but print whatever its answer.
        if (membro.confirmacao == TConfirmacao::SetupPortao && !rd->Setup()) rtl::Abort();
        if (membro.confirmacao == TConfirmacao::SetupIgnorado ||
            membro.confirmacao == TConfirmacao::DialogoChamadorSetup)
            rd->Setup();
        // Must precede the run, because the header statement is built according to whether this
        // address is present.
        if (membro.consultaPropriedade)
            chamada.enderecoPropriedade = ConsultaPropriedade(chamada.propriedade, membro.marcaPropriedade);
        TExecucao(*rd, membro, chamada).Executa();
    } catch (...) {
        // A failed run leaves no job open, nor a numbering half done.
        rd->Cancela();
        // Matters for the controlled sequence, where an exception while printing finds the number
        // drawn but not stored and the sequence table locked.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    }
    // Reached only by a run without exceptions, including one that found no returns.
    rd->Fechar();
}

// Item statement in two halves: the returned products, then the discounts of the notes they came
// from. UNION ALL needs the same columns in the same order in both, so colunas.produto and
// colunas.outras must add equally many, each starting with a comma. Discount rows have a null
// product code and a 0 product total, so they neither pass for items nor change the carried total.
// Discounts of type ES are left out.
QString SqlItensDescontos(const QString& marca, bool ordenado, const TColunasItens& colunas) {
    // For unit KG the total is weight times price: 2 bags, weight 50, price 3 give 150, not 6. A
    // PR discount of 5 reads "DESCONTO PROMOCIONAL.....:  5.00%". The sort names positions: 11 is
    // CODIGO_PRODUTO and 1 the item id, so a column inserted ahead of them changes the order.
    // Oracle sorts nulls last, which puts the discounts after the products.
    return (marca.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT ") + marca + QLatin1Char(' ')) +
           QStringLiteral(
    "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.PESO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
    "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
    "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, "
    "DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO, \n"
    "       PRODUTO.CODIGO_PRODUTO, \n"
    "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, \n"
    "       PRODUTO.CODIGO_UNIDADE_MEDIDA, \n"
    "       PRODUTO.CLASSIFICACAO_FISCAL, \n"
    "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, \n"
    "       ") + (colunas.observacaoProduto.isEmpty() ? QStringLiteral("ITEM_GRUPO_ICMS.OBSERVACAO")
                                                      : colunas.observacaoProduto) + QStringLiteral(", \n"
    "       PRODUTO.EMBALAGEM, \n"
    "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, \n"
    "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, \n"
    "       NOTA_SAIDA.NOTA_SAIDA, \n"
    "       0 VALOR_DESCONTO") + colunas.produto + QStringLiteral(" \n"
    "  FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA, \n"
    "       VELDA_VEN.ITEM_SAIDA_PRODUTO, VELDA_VEN.PRODUTO, VELDA_FIN.CLIENTE, \n"
    "       VELDA_VEN.ITEM_GRUPO_ICMS, VELDA_VEN.GRUPO_ICMS, VELDA_MAT.ESTADO, VELDA_MAT.NOTA_SAIDA \n"
    " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = "
    "DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA \n"
    "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
    "   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
    "   AND ESTADO.UF = CLIENTE.UF \n"
    "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
    "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n"
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO \n"
    "UNION ALL \n"
    "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM, \n"
    "       DCN.ID_DEVOLUCAO_CLIENTE_NOTA, \n"
    "       0 SEQUENCIAL_PRODUTO, \n"
    "       0 QUANTIDADE, \n"
    "       0 VALOR_UNITARIO, \n"
    "       NULL CODIGO_ALMOXARIFADO, \n"
    "       NULL SEQUENCIAL_CONTA_CORRENTE, \n"
    "       0 PESO, \n"
    "       NULL SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
    "       0 VALOR_TOTAL_PRODUTO, \n"
    "       NULL CODIGO_PRODUTO, \n"
    "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  ')||"
    "TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00'))||'%' DESCRICAO_PRODUTO, \n"
    "       NULL CODIGO_UNIDADE_MEDIDA, \n"
    "       NULL CLASSIFICACAO_FISCAL, \n"
    "       NULL CODIGO_SITUACAO_TRIBUTARIA, \n"
    "       NULL OBSERVACAO, \n"
    "       NULL EMBALAGEM, \n"
    "       0 DESCONTO, \n"
    "       0 ALIQUOTA_ICMS, \n"
    "       0 NOTA_SAIDA, \n"
    "       NSD.VALOR VALOR_DESCONTO") + colunas.outras + QStringLiteral(" \n"
    "  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO NSD, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
    " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE \n"
    "   AND NSD.TIPO                  <> 'ES' \n") + (ordenado ? QStringLiteral("ORDER BY 11, 1") : QString());
}

// Finds the company through the outgoing notes linked to the return. The caller supplies the
// select part, which must yield a column codigo_empresa and may use the aliases NS and DCN. Of
// several linked notes the first fetched counts; without any the result is 0.
int EmpresaDaDevolucao(const QVariant& devolucao, const QString& select) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Empresa_Devolucao"));
    q.SQL().SetText(select + QStringLiteral("\n"
                                            "  FROM VELDA_MAT.NOTA_SAIDA NS,\n"
                                            "       VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
                                            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
                                            "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "));
    // An id that was not set is bound as an empty value, which equals no row and so leads to 0.
    q.ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetValue(devolucao.isValid() ? devolucao : QVariant());
    q.Open();
    q.First();
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("codigo_empresa"))->AsInteger();
}

// Cell at a fixed row and column that shows a numeric column through a mask, aligned within the
// given width.
Campo Numero(int linha, int coluna, const char* origem, const char* mascara, int largura,
             formulario::TAlinhamento alinhamento) {
    Campo c = formulario::Fixo(linha, coluna, QLatin1String(origem), QLatin1String(mascara));
    return formulario::Alinhado(c, alinhamento, largura);
}

// Cell for a tax rate in an item line. A null rate prints 0 through a mask of the member's choice,
// which may differ from how a real rate looks; the mask for real rates holds no decimals.
Campo Aliquota(int coluna, const char* origem, const char* mascaraNula, int largura) {
    const QString nome = QLatin1String(origem);
    const QString nula = QLatin1String(mascaraNula);
    // The function runs later, while rows are printed, so it captures its own copies of the names
    // and not the caller's pointers.
    Campo c = formulario::Calculado(0, coluna, [nome, nula](const data::Dataset& d) {
        const data::Field* f = d.FieldByName(nome);
        return f->IsNull() ? rtl::FormatFloat(nula, 0) : rtl::FormatFloat(QStringLiteral("0%"), f->AsFloat());
    });
    // The cell was built with row 0; this flag ties it to the current body row instead.
    c.corrente = true;
    return formulario::Alinhado(c, formulario::TAlinhamento::AlinhaDireita, largura);
}

// Cell showing one slice of a long text, so that several cells can spread it over several rows.
// The text is put on one line before slicing, which keeps neighbouring slices counting the same
// characters.
Campo TrechoUmaLinha(int linha, int coluna, const char* origem, int inicio, int corte) {
    const QString nome = QLatin1String(origem);
    return formulario::Calculado(linha, coluna, [nome, inicio, corte](const data::Dataset& d) {
        // inicio counts from 1 and mid from 0: inicio 61 with corte 60 shows characters 61 to 120.
        // A start past the end of the text gives an empty cell.
        return TextoEmUmaLinha(d.FieldByName(nome)->AsString()).mid(inicio - 1, corte);
    });
}

// Like TrechoUmaLinha, but leaves line breaks in the text as they are. A corte of 0 or less takes
// everything from inicio on.
Campo TextoDe(int linha, int coluna, const char* origem, int inicio, int corte) {
    const QString nome = QLatin1String(origem);
    return formulario::Calculado(linha, coluna, [nome, inicio, corte](const data::Dataset& d) {
        return d.FieldByName(nome)->AsString().mid(inicio - 1, corte > 0 ? corte : -1);
    });
}

// Cell for the customer's tax id with its punctuation. The pieces are cut at fixed positions, so
// the column must hold bare digits. With separadores set, an empty id still prints the bare
// punctuation.
Campo Documento(int linha, int coluna, bool separadores) {
    return formulario::Calculado(linha, coluna, [separadores](const data::Dataset& d) {
        const QString t = Texto(d, "CGC_CLIENTE");
        if (t.isEmpty() && !separadores) return QString();  // abroad: no tax id
        // Type J has 14 digits, as in 12345678000195 to 12.345.678/0001-95; any other type is read
        // as 11 digits, as in 12345678909 to 123.456.789-09.
        if (Texto(d, "TIPO_PESSOA") == QLatin1String("J"))
            return t.mid(0, 2) + QLatin1Char('.') + t.mid(2, 3) + QLatin1Char('.') + t.mid(5, 3) +
                   QLatin1Char('/') + t.mid(8, 4) + QLatin1Char('-') + t.mid(12, 2);
        return t.mid(0, 3) + QLatin1Char('.') + t.mid(3, 3) + QLatin1Char('.') + t.mid(6, 3) +
               QLatin1Char('-') + t.mid(9, 2);
    });
}

}  // namespace devolucao

namespace devolucao {

// Complete header statement for the returns whose ids stand in velda.clausula_in under key 0, so
// that table has to be filled before the query is opened. The aliases are those Gravavel,
// Devolucao and the cells read; SITUACAO comes from the entry note and SITUACAO_DEVOLUCAO from the
// return.
QString SqlCabecalhoModelo() {
    // The rural property is joined in the statement itself and replaces the customer column by
    // column, so one missing field falls back alone. State registration, CEP and UF are blank for
    // customers with UF EX. The outer joins keep a return that has no carrier, customer type,
    // operation nature or property; a missing carrier reads O PROPRIO.
    return QStringLiteral(
        "SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, \n"
        "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO, \n"
        "       DEVOLUCAO_CLIENTE.OBSERVACAO, \n"
        "       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.USO_INTERNO, NOTA_ENTRADA.NOTA_ENTRADA, \n"
        "       NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.ESPECIE, "
        "NOTA_ENTRADA.SERIE, \n"
        "       NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO, NOTA_ENTRADA.TOTAL_PRODUTOS, "
        "NOTA_ENTRADA.VALOR_TOTAL, \n"
        "       NOTA_ENTRADA.DESCONTOS DESCONTO, \n"
        "       NOTA_ENTRADA.FRETE, NOTA_ENTRADA.DESPESAS_ACESSORIAS, \n"
        "       0 QUANTIDADE_VOLUMES, \n"
        "       NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.SITUACAO, \n"
        "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, \n"
        "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO, NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO, \n"
        "       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA, \n"
        "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE, \n"
        "       CLIENTE.NOME_FANTAZIA, \n"
        "       NVL(PROPRIEDADE_RURAL.ENDERECO,CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE, \n"
        "       NVL(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE, \n"
        "       "
        "DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,CLIENTE.INSCRICAO_ESTADUAL)) "
        "INSCRICAO_ESTADUAL_CLIENTE, \n"
        "       NVL(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE, \n"
        "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP,CLIENTE.CEP)) CEP_CLIENTE, \n"
        "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) UF_CLIENTE, \n"
        "       NVL(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC)   CGC_CLIENTE, \n"
        "       CLIENTE.E_MAIL, \n"
        "       NVL(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE) FONE_CLIENTE, \n"
        "       CLIENTE.FAX FAX_CLIENTE, \n"
        "       CLIENTE.CEP_COBRANCA, CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL, \n"
        "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA, \n"
        "       CLIENTE.BAIRRO_COBRANCA, CLIENTE.UF_COBRANCA, CLIENTE.E_MAIL_COBRANCA, "
        "CLIENTE.FONE_COBRANCA, \n"
        "       CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA, CLIENTE.TIPO_PESSOA, "
        "CLIENTE.CGC_MATRIZ, \n"
        "       CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO, CLIENTE.ID_ENTIDADE, "
        "\n"
        "       CLIENTE.PONTO_REFERENCIA, \n"
        "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, \n"
        "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, \n"
        "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE "
        "TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA, \n"
        "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA, \n"
        "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, \n"
        "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA, \n"
        "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, \n"
        "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, TRANSPORTADORA.TELEFONE "
        "FONE_TRANSPORTADORA, \n"
        "       TRANSPORTADORA.FAX FAX_TRANSPORTADORA, \n"
        "       TRANSPORTADORA.PLACA_VEICULO, \n"
        "       VELDA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
        "CODIGO_NATUREZA_OPERACAO, \n"
        "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO, \n"
        "       VELDA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS, \n"
        "       VELDA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS, \n"
        "       VELDA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS, \n"
        "       VELDA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI \n"
        "  FROM VELDA_MAT.NOTA_ENTRADA, VELDA_FIN.CLIENTE, VELDA_VEN.TRANSPORTADORA, VELDA_FIN.TIPO_CLIENTE, "
        "\n"
        "       VELDA_VEN.DEVOLUCAO_CLIENTE, VELDA_MAT.NATUREZA_OPERACAO, VELDA_COOP.PROPRIEDADE_RURAL \n"
        " WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE \n"
        "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA \n"
        "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) \n"
        "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA \n"
        "   AND NOTA_ENTRADA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+) \n"
        "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
        "VELDA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) \n"
        "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from velda.clausula_in where chave "
        "= 0) \n"
        " ORDER BY NOTA_ENTRADA.NOTA_ENTRADA");
}

// Item statement without discount rows, in the order the items were entered. extras is set in the
// middle of the column list, so each of its columns must end with a comma; valorTotal is a bare
// expression, without alias or comma. Left empty, the total is quantity times price for every
// unit, KG included, unlike SqlItensDescontos.
QString SqlItensModelo(const QString& extras, const QString& valorTotal) {
    return QStringLiteral("SELECT DEVOLUCAO_CLIENTE_ITEM.*, \n") +
           (valorTotal.isEmpty()
                ? QStringLiteral("       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
                                 "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, \n")
                : QStringLiteral("       ") + valorTotal + QStringLiteral(" VALOR_TOTAL_PRODUTO, \n")) +
           QStringLiteral(
               "       PRODUTO.CODIGO_PRODUTO, \n"
               "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, \n"
               "       PRODUTO.CODIGO_UNIDADE_MEDIDA, \n"
               "       PRODUTO.CLASSIFICACAO_FISCAL, \n"
               "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, \n"
               "       ITEM_GRUPO_ICMS.OBSERVACAO, \n"
               "       PRODUTO.EMBALAGEM, \n"
               "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, \n"
               "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, \n") +
           extras +
           QStringLiteral(
               "       NOTA_SAIDA.NOTA_SAIDA \n"
               "  FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA, \n"
               "       VELDA_VEN.ITEM_SAIDA_PRODUTO, VELDA_VEN.PRODUTO, VELDA_FIN.CLIENTE, \n"
               "       VELDA_VEN.ITEM_GRUPO_ICMS, VELDA_VEN.GRUPO_ICMS, VELDA_MAT.ESTADO, "
               "VELDA_MAT.NOTA_SAIDA \n"
               " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = "
               "DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA \n"
               "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
               "   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
               "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = "
               "DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
               "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
               "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
               "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
               "   AND ESTADO.UF = CLIENTE.UF \n"
               "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
               "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
               "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n"
               "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO "
               "\n"
               " ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO");
}

namespace {

// The parts of the header statements of the returns of key 0 that every form's header shares.
const char* const kColunasNotaEntrada =
    "       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NOTA_ENTRADA, \n"
    "       NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.ESPECIE, "
    "NOTA_ENTRADA.SERIE, \n"
    "       NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO, NOTA_ENTRADA.TOTAL_PRODUTOS, "
    "NOTA_ENTRADA.VALOR_TOTAL, \n"
    "       NOTA_ENTRADA.DESCONTOS DESCONTO, \n"
    "       NOTA_ENTRADA.FRETE, NOTA_ENTRADA.DESPESAS_ACESSORIAS, \n";
// Ends with a comma like the other column parts, so further columns must follow it.
const char* const kColunasFreteCliente =
    "       NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.SITUACAO, \n"
    "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, \n"
    "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO, NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO, \n"
    "       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA, \n";
// The same six aliases in the same order as kEnderecoCliente, filled from parameters, so the cells
// print either address without knowing which it is.
const char* const kEnderecoPropriedade =
    "       :ENDERECO_PROPRIEDADE ENDERECO_CLIENTE, \n"
    "       :BAIRRO_PROPRIEDADE BAIRRO_CLIENTE, \n"
    "       :INSCRICAO_PROPRIEDADE INSCRICAO_ESTADUAL_CLIENTE, \n"
    "       :CIDADE_PROPRIEDADE CIDADE_CLIENTE, \n"
    "       :CEP_PROPRIEDADE CEP_CLIENTE, \n"
    "       :UF_PROPRIEDADE UF_CLIENTE, \n";
// Registration, CEP and UF come out blank for a customer with UF EX.
const char* const kEnderecoCliente =
    "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, \n"
    "       CLIENTE.BAIRRO BAIRRO_CLIENTE, \n"
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, \n"
    "       CLIENTE.CIDADE CIDADE_CLIENTE, \n"
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, \n"
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, \n";
const char* const kColunasTransportadora =
    "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, \n"
    "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, \n"
    "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE "
    "TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA, \n"
    "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA, \n"
    "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, \n"
    "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA, \n"
    "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, \n"
    "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, TRANSPORTADORA.TELEFONE "
    "FONE_TRANSPORTADORA, \n"
    "       TRANSPORTADORA.FAX FAX_TRANSPORTADORA, \n"
    "       TRANSPORTADORA.PLACA_VEICULO, \n";
// Closes the column list and opens the FROM list, ending without comma or line break so that a
// caller can append further tables.
const char* const kColunasNaturezaImpostos =
    "       VELDA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
    "CODIGO_NATUREZA_OPERACAO, \n"
    "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO, \n"
    "       VELDA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS, \n"
    "       VELDA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS, \n"
    "       VELDA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS, \n"
    "       VELDA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI \n"
    "  FROM VELDA_MAT.NOTA_ENTRADA, VELDA_FIN.CLIENTE, VELDA_VEN.TRANSPORTADORA, VELDA_FIN.TIPO_CLIENTE, \n"
    "       VELDA_VEN.DEVOLUCAO_CLIENTE, VELDA_MAT.NATUREZA_OPERACAO";
// Begins the WHERE clause; every condition appended later starts with AND.
const char* const kJuncoesNotaEntrada =
    " WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE \n"
    "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA \n"
    "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) \n"
    "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA \n";
// Restricts the statement to the returns listed under key 0. It ends without a line break, so
// whatever follows has to begin with one.
const char* const kSelecaoDevolucoes =
    "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
    "VELDA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) \n"
    "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from velda.clausula_in where chave "
    "= 0) ";

// The member's text goes directly behind SELECT; without one no extra blank is left.
QString Select(const QString& marca) {
    return marca.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT ") + marca + ' ';
}

// The rural property's six address values as constant columns when the call carries them, else the
// customer's.
QString ColunasEndereco(const TChamada& chamada) {
    // Must decide by the same test as VinculaEndereco, since the parameters exist in the statement
    // only when the property columns were chosen.
    return QLatin1String(chamada.enderecoPropriedade ? kEnderecoPropriedade : kEnderecoCliente);
}
void VinculaEndereco(data::Query& q, const TChamada& chamada) {
    if (!chamada.enderecoPropriedade) return;
    const auto& v = *chamada.enderecoPropriedade;
    // The position in this list is the position in the array from ConsultaPropriedade, with the
    // registration third in both.
    const char* nomes[] = {"ENDERECO_PROPRIEDADE", "BAIRRO_PROPRIEDADE", "INSCRICAO_PROPRIEDADE",
                           "CIDADE_PROPRIEDADE",   "CEP_PROPRIEDADE",    "UF_PROPRIEDADE"};
    for (size_t i = 0; i < 6; ++i) q.ParamByName(QLatin1String(nomes[i]))->SetAsString(v[i]);
}

}  // namespace

// Builds the header for forms that name the customer by entity code and name. The parts are joined
// in SQL order, and the form's flags add columns in between. Compared with PreparaCabecalhoCliente
// it sets no row order. CONFIG_VELDA is listed without a join condition, so one header row per
// return depends on that table holding a single row.
void PreparaCabecalhoEntidade(data::Query& q, const TChamada& chamada, const TCabecalhoEntidade& forma) {
    QString sql = Select(forma.marca) + QStringLiteral(
        "DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, \n"
        "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO, \n");
    // The alias changes with the source: OBSERVACOES from the entry note, OBSERVACAO from the
    // return. PaginasAntecipadas reads OBSERVACOES, so forms paged that way need this flag.
    sql += forma.observacaoDaNota ? QStringLiteral("       NOTA_ENTRADA.OBSERVACOES, \n")
                                  : QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO, \n");
    sql += QLatin1String(kColunasNotaEntrada);
    // This is the database clock when the query runs, not a stored time, so a reprint shows a new
    // one.
    if (forma.horaEntrada) sql += QStringLiteral("       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,\n");
    if (forma.substituicao)
        sql += QStringLiteral(
            "       VELDA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
            "BASE_ICMS_SUBSTITUICAO, \n"
            "       VELDA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
            "IMPOSTO_ICMS_SUBSTITUICAO, \n");
    // Sums the returned quantities over all linked notes, or gives a constant 0 so that the column
    // exists either way. VolumesDasNotas offers a different figure, the volumes of the original
    // notes.
    sql += forma.volumesDevolvidos
               ? QStringLiteral(
                     "       (SELECT SUM(DCI.QUANTIDADE) QTDE \n"
                     "          FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM DCI, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA "
                     "DCN \n"
                     "         WHERE DCI.ID_DEVOLUCAO_CLIENTE_NOTA = DCN.ID_DEVOLUCAO_CLIENTE_NOTA \n"
                     "           AND DCN.ID_DEVOLUCAO_CLIENTE = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE) "
                     "QUANTIDADE_VOLUMES, \n")
               : QStringLiteral("       0 QUANTIDADE_VOLUMES, \n");
    sql += QLatin1String(kColunasFreteCliente);
    sql += QStringLiteral(
        "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE, \n"
        "       CLIENTE.NOME_FANTAZIA, \n");
    sql += ColunasEndereco(chamada);
    // With METODO_C the tax id is taken from the entity and TRANSLATE strips its dots, dash and
    // slash, giving the bare digits Documento cuts by position. Otherwise the customer's CGC is
    // used as stored. Both are blank for UF EX.
    sql += QStringLiteral(
        "       (CASE WHEN CONFIG_VELDA.CALCULO_FATURAMENTO IN ('METODO_C')\n"
        "THEN  DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789'))\n"
        "ELSE  DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) END) CGC_CLIENTE, \n"
        "       CLIENTE.E_MAIL, \n"
        "       CLIENTE.FONE FONE_CLIENTE, \n"
        "       CLIENTE.FAX FAX_CLIENTE, \n"
        "       CLIENTE.CEP_COBRANCA, CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL, \n"
        "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA, \n"
        "       CLIENTE.BAIRRO_COBRANCA, CLIENTE.UF_COBRANCA, CLIENTE.E_MAIL_COBRANCA, "
        "CLIENTE.FONE_COBRANCA, \n"
        "       CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA, CLIENTE.TIPO_PESSOA, "
        "CLIENTE.CGC_MATRIZ, \n"
        "       CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO, CLIENTE.ID_ENTIDADE, "
        "\n"
        "       CLIENTE.PONTO_REFERENCIA, \n");
    if (forma.validadeSuframa) sql += QStringLiteral("       CLIENTE.DATA_VALIDADE_SUFRAMA, \n");
    sql += QLatin1String(kColunasTransportadora);
    // This flag acts in three places, the column here, the table in the FROM list and the join at
    // the end; leaving one out breaks the statement or multiplies its rows.
    if (forma.tipoPessoaTransportadora)
        sql += QStringLiteral("       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP, \n");
    sql += QLatin1String(kColunasNaturezaImpostos);
    sql += QStringLiteral(", VELDA.CONFIG_VELDA, VELDA_VEN.ENTIDADE");
    if (forma.tipoPessoaTransportadora) sql += QStringLiteral(", VELDA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA");
    sql += QStringLiteral(" \n");
    sql += QLatin1String(kJuncoesNotaEntrada);
    sql += forma.entidadeExterna ? QStringLiteral("   AND CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE\n")
                                 : QStringLiteral("   AND ENTIDADE.ID_ENTIDADE   = CLIENTE.ID_ENTIDADE \n");
    sql += QLatin1String(kSelecaoDevolucoes);
    // The outer join keeps returns whose carrier is missing or has no entity.
    if (forma.tipoPessoaTransportadora)
        sql += QStringLiteral("\n   AND TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+) ");
    q.SQL().SetText(sql);
    // Comes after the text is set, since the parameters belong to the new statement.
    VinculaEndereco(q, chamada);
}

// Shorter header for forms that print the customer's own name and tax id, ordered by note number.
// It selects no QUANTIDADE_VOLUMES, so a form built on it has to get its volumes elsewhere, for
// instance from VolumesDasNotas.
void PreparaCabecalhoCliente(data::Query& q, const TChamada& chamada, const TCabecalhoCliente& forma) {
    QString sql = Select(forma.marca) + QStringLiteral("DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE, \n");
    // Needed by members with reimpressaoTipoNota, because Devolucao then reads this column to
    // recognise a reprint.
    if (forma.tipoNota) sql += QStringLiteral("       DEVOLUCAO_CLIENTE.TIPO_NOTA, \n");
    sql += QStringLiteral(
        "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO, \n"
        "       DEVOLUCAO_CLIENTE.OBSERVACAO, \n");
    sql += QLatin1String(kColunasNotaEntrada);
    sql += QLatin1String(kColunasFreteCliente);
    sql += QStringLiteral(
        "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, \n"
        "       CLIENTE.NOME_FANTAZIA, \n");
    sql += ColunasEndereco(chamada);
    sql += QStringLiteral(
        "       CLIENTE.CGC CGC_CLIENTE, \n"
        "       CLIENTE.E_MAIL, \n"
        "       CLIENTE.FONE FONE_CLIENTE, \n"
        "       CLIENTE.FAX FAX_CLIENTE, \n"
        "       CLIENTE.TIPO_PESSOA, CLIENTE.CGC_MATRIZ, \n"
        "       CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO, CLIENTE.ID_ENTIDADE, \n"
        "       CLIENTE.PONTO_REFERENCIA, \n");
    sql += QLatin1String(kColunasTransportadora);
    sql += QLatin1String(kColunasNaturezaImpostos);
    sql += QStringLiteral(" \n");
    sql += QLatin1String(kJuncoesNotaEntrada);
    sql += QLatin1String(kSelecaoDevolucoes);
    sql += QStringLiteral("\n ORDER BY NOTA_ENTRADA.NOTA_ENTRADA");
    q.SQL().SetText(sql);
    VinculaEndereco(q, chamada);
}

// Adds up the volumes of all outgoing notes linked to the return, for a cell outside the header
// query.
QString VolumesDasNotas(const data::Dataset& cabecalho, const QString& marca) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Volumes"));
    q.SQL().SetText(QStringLiteral(" ") + Select(marca) + QStringLiteral(
        "SUM(ns.quantidade_volumes) volumes \n"
        "   FROM velda_mat.nota_saida ns, velda_ven.devolucao_cliente_nota dcn \n"
        "  WHERE ns.sequencial_nota_saida = dcn.sequencial_nota_saida \n"
        "    AND dcn.id_devolucao_cliente = :id_devolucao_cliente "));
    q.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsFloat(Numero(cabecalho, "ID_DEVOLUCAO_CLIENTE"));
    q.Open();
    // A sum without grouping yields one row even when no note matches, so there is no test for an
    // empty result; the value is then null.
    return q.FieldByName(QStringLiteral("volumes"))->AsString();
}

}  // namespace devolucao
