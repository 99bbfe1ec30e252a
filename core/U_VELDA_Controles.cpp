// U_VELDA: screen-control routines. Every screen shows read-only fields the same way: read-only, out
// of the tab order and in the menu colour; editable fields white.
//
// The rules name the classes of the original component families and test them as its class tests
// do, subclasses included: a control's family is looked up by its class name (ClassName()).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <memory>

#include "core/LivroXlsx.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCore.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The ancestors of each class of the component families, itself first.
const QHash<QString, QStringList>& ancestrais() {
    static const QHash<QString, QStringList> tabela = [] {
        QHash<QString, QStringList> t;
        const auto add = [&t](const char* classe, std::initializer_list<const char*> pais) {
            QStringList l{QString::fromLatin1(classe)};
            for (const char* p : pais) l << QString::fromLatin1(p);
            t.insert(l.first(), l);
        };
        add("TCustomEdit", {});
        add("TEdit", {"TCustomEdit"});
        add("TMaskEdit", {"TCustomMaskEdit", "TCustomEdit"});
        add("TDBEdit", {"TCustomMaskEdit", "TCustomEdit"});
        add("TCustomMemo", {"TCustomEdit"});
        add("TMemo", {"TCustomMemo", "TCustomEdit"});
        add("TDBMemo", {"TCustomMemo", "TCustomEdit"});
        add("TDateEdit", {"TCustomDateEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit"});
        add("TDBDateEdit", {"TCustomDateEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit"});
        add("TNumEdit", {"TCustomNumEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit"});
        add("TCurrencyEdit", {"TCustomNumEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit"});
        add("TDBNumEdit", {"TCustomNumEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit"});
        add("TDBNumericEdit", {"TCustomNumEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit"});
        add("TRxDBCalcEdit", {"TCustomNumEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit"});
        add("TButton", {});
        add("TBitBtn", {"TButton"});
        add("TSpeedButton", {});
        add("TCustomRadioGroup", {});
        add("TRadioGroup", {"TCustomRadioGroup"});
        add("TDBRadioGroup", {"TCustomRadioGroup"});
        add("TCheckBox", {"TCustomCheckBox"});
        add("TDBCheckBox", {"TCustomCheckBox"});
        return t;
    }();
    return tabela;
}

// The class test: the control is of that class or of a subclass of it.
bool eh(const ui::Control& c, const char* classe) {
    const QString nome = c.ClassName();
    const QString alvo = QString::fromLatin1(classe);
    if (nome == alvo) return true;
    const auto it = ancestrais().constFind(nome);
    return it != ancestrais().constEnd() && it->contains(alvo);
}

bool ehUma(const ui::Control& c, std::initializer_list<const char*> classes) {
    for (const char* k : classes)
        if (eh(c, k)) return true;
    return false;
}

bool ehExatamente(const ui::Control& c, std::initializer_list<const char*> classes) {
    const QString nome = c.ClassName();
    for (const char* k : classes)
        if (nome == QLatin1String(k)) return true;
    return false;
}

bool ehEdicao(const ui::Control& c) {
    return ehUma(c, {"TEdit", "TDBEdit", "TCustomEdit"});
}

// Whether a windowed control holds other controls.
int filhos(const ui::Control& c) {
    return dynamic_cast<const ui::WinControl*>(&c) ? c.ControlCount() : 0;
}

void aplicaRegra(ui::Control& c, bool habilita, bool comSpinEdit) {
    if (eh(c, "TEdit") || eh(c, "TDBEdit")) {
        c.SetReadOnly(!habilita);
    } else if (eh(c, "TCustomEdit")) {
        c.SetEnabled(habilita);
    } else if (ehUma(c, {"TButton", "TSpeedButton", "TRadioGroup", "TCheckBox", "TDBCheckBox"}) ||
               ehExatamente(c, {"TcxRadioGroup", "TcxDBRadioGroup", "TcxDateEdit", "TcxDBDateEdit",
                                "TDBLookupComboBox", "TcxDBCurrencyEdit", "TcxGrid", "TcxDBCheckBox"}) ||
               (comSpinEdit && ehExatamente(c, {"TcxDBSpinEdit"}))) {
        c.SetEnabled(habilita);
    }
}

void habilitaPorTag(ui::Control& container, bool habilita, const int* tag, bool comSpinEdit) {
    // A copy: a handler reacting to the change must not disturb the walk.
    const std::vector<ui::Control*> controles = container.Controls();
    for (ui::Control* c : controles) {
        if (filhos(*c) > 0) habilitaPorTag(*c, habilita, tag, comSpinEdit);
        if (tag) {
            if (!habilita) {
                // Remember what this call switched off.
                if (c->Enabled()) c->SetTag(*tag);
            } else if (c->Tag() != *tag) {
                continue;
            }
        }
        aplicaRegra(*c, habilita, comSpinEdit);
    }
}

}  // namespace

void HabilitaControles(ui::Control& container, bool habilita) {
    habilitaPorTag(container, habilita, nullptr, true);
}

void HabilitaControlesPorTag(ui::Control& container, bool habilita, int tag) {
    habilitaPorTag(container, habilita, &tag, false);
}

void HabilitaEdicaoControle(ui::Control& control, int flag) {
    if (!ehExatamente(control,
                      {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TcxDateEdit", "TcxDBDateEdit",
                       "TDBLookupComboBox", "TDBDateEdit", "TcxDBCalcEdit", "TDBComboBox", "TcxDBMemo"}))
        return;
    const bool cxMemo = ehExatamente(control, {"TcxDBMemo"});
    if (flag != 0) {
        if (!cxMemo) control.SetEnabled(true);
        control.SetReadOnly(false);
        if (!cxMemo) control.SetTabStop(true);
        control.SetColor(ui::clWhite);
    } else {
        control.SetReadOnly(true);
        // Memos stay in the tab order so that they can still be scrolled.
        if (ehExatamente(control, {"TMemo", "TDBMemo"}))
            control.SetTabStop(true);
        else if (!cxMemo)
            control.SetTabStop(false);
        control.SetColor(ui::clMenu);
    }
}

void HabilitaControle(ui::Control& control, int flag) {
    HabilitaEdicaoControle(control, flag);
}

void HabilitaEdicaoControles(ui::Control& container, int flag) {
    const std::vector<ui::Control*> controles = container.Controls();
    const bool editavel = flag == 1;
    for (ui::Control* c : controles) {
        // One inner control makes an editor, not a container.
        if (filhos(*c) > 1) {
            HabilitaEdicaoControles(*c, flag);
        } else if (ehEdicao(*c)) {
            HabilitaEdicaoControle(*c, flag);
        } else if (ehUma(*c, {"TButton", "TSpeedButton", "TRadioGroup", "TCheckBox", "TDBCheckBox"}) ||
                   ehExatamente(*c, {"TcxRadioGroup"})) {
            c->SetEnabled(editavel);
        } else if (ehExatamente(*c, {"TcxDBRadioGroup"})) {
            c->SetReadOnly(flag == 0);
        } else if (ehExatamente(*c, {"TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCalcEdit",
                                     "TDBComboBox"})) {
            HabilitaEdicaoControle(*c, flag);
        }
    }
}

void HabilitaDiferimento(const QString& cst, ui::Control& edit, int flag) {
    if (flag == -1 && !cst.isEmpty()) {
        const QVariant diferimento =
            BuscaValorCampo(QStringLiteral("Velda_fis.Situacao_Tributaria"), QStringLiteral("diferimento"),
                            QStringLiteral("codigo_situacao_tributaria"), cst);
        flag = (diferimento.isValid() && !diferimento.isNull()) ? int(rtl::VarToInt(diferimento)) : 0;
    }
    if (flag == 1) {
        edit.SetEnabled(true);
        edit.SetColor(ui::clWhite);
    } else {
        edit.SetEnabled(false);
        if (auto* dados = dynamic_cast<ui::DataAware*>(&edit); dados && dados->Field())
            dados->Field()->SetAsFloat(0);
        edit.SetColor(ui::clMenu);
    }
}

void FocaControle(ui::Control& control) {
    std::vector<ui::Control*> cadeia;
    for (ui::Control* c = &control; c && !dynamic_cast<ui::Form*>(c); c = c->Parent()) cadeia.push_back(c);
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
        ui::Control* c = *it;
        if (auto* aba = dynamic_cast<ui::TabSheet*>(c))
            if (auto* paginas = dynamic_cast<ui::PageControl*>(aba->Parent())) paginas->SetActivePage(aba);
        if (c->CanFocus()) c->SetFocus();
    }
}

void OrganizaBotoesBarra(ui::Control& barra) {
    int x = 0;
    const std::vector<ui::Control*> controles = barra.Controls();
    for (int i = 0; i < int(controles.size()); ++i) {
        for (ui::Control* c : controles) {
            if (c->Tag() != i) continue;
            if (c->Visible()) {
                c->SetLeft(x);
                x += c->Width();
            }
            break;
        }
    }
}

// ---- Grid export ----------------------------------------------------------------------------------------

namespace {

struct Planilha {
    QStringList titulos;
    std::vector<std::vector<QVariant>> linhas;  // numbers as doubles, everything else as text
};

ui::GridCore* nucleoDaGrade(ui::Control& grid) {
    if (auto* g = dynamic_cast<ui::DBGrid*>(&grid)) return g->Core();
    if (auto* g = dynamic_cast<ui::cxGrid*>(&grid)) {
        if (ui::GridTableView* v = g->FocusedView()) return v->Core();
        if (g->Levels() && g->Levels()->Count() > 0 && g->Levels()->Items(0)->GridView())
            return g->Levels()->Items(0)->GridView()->Core();
    }
    throw rtl::Exception(QStringLiteral("O controle %1 não é uma grade.").arg(grid.Name()));
}

Planilha lePlanilha(ui::Control& grid) {
    ui::GridCore* core = nucleoDaGrade(grid);
    Planilha p;
    const std::vector<ui::GridColumnCore*> colunas = core->DisplayColumns();
    for (ui::GridColumnCore* c : colunas) p.titulos << c->HeaderText();
    ui::GridRows* rows = core->Rows();
    if (!rows || !rows->Active()) return p;
    // Every group expanded, as the screen's export asks; the user's view comes back afterwards.
    std::vector<bool> expandidos;
    for (int g = 0; g < core->GroupCount(); ++g) expandidos.push_back(core->Group(g).expanded);
    core->FullExpand();
    for (int r = 0; r < core->ViewRowCount(); ++r) {
        const ui::GridViewRow& vr = core->ViewRow(r);
        std::vector<QVariant> linha;
        if (vr.kind == ui::GridViewRow::GroupRow) {
            linha.push_back(core->Group(vr.group).text);
        } else if (vr.kind == ui::GridViewRow::Data) {
            for (ui::GridColumnCore* c : colunas) {
                const QString campo = c->FieldName();
                const bool temCampo = rows->HasField(campo);
                const QVariant valor = temCampo ? rows->Value(vr.record, campo) : QVariant();
                if (temCampo && rows->IsNumeric(campo) && valor.isValid() && !valor.isNull() &&
                    c->DisplayFormat().isEmpty())
                    linha.push_back(valor.toDouble());
                else
                    linha.push_back(core->CellText(vr.record, c));
            }
        } else {
            continue;
        }
        p.linhas.push_back(std::move(linha));
    }
    for (int g = 0; g < int(expandidos.size()) && g < core->GroupCount(); ++g)
        if (!expandidos[size_t(g)]) core->SetGroupExpanded(g, false);
    return p;
}

void escreveXlsx(const Planilha& p, const QString& arquivo) {
    LivroXlsx livro(arquivo);
    lxw_worksheet* folha = livro.Folha(QString());
    for (int c = 0; c < p.titulos.size(); ++c)
        worksheet_write_string(folha, 0, lxw_col_t(c), p.titulos[c].toUtf8().constData(), nullptr);
    for (size_t l = 0; l < p.linhas.size(); ++l)
        for (size_t c = 0; c < p.linhas[l].size(); ++c) {
            const QVariant& v = p.linhas[l][c];
            if (v.typeId() == QMetaType::Double)
                worksheet_write_number(folha, lxw_row_t(l + 1), lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(folha, lxw_row_t(l + 1), lxw_col_t(c),
                                       v.toString().toUtf8().constData(), nullptr);
        }
    try {
        livro.Salva();
    } catch (const rtl::Exception& e) {
        throw rtl::Exception(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, e.Message()));
    }
}

// The classic binary sheet (BIFF2): a record is its number, its length and its data, little-endian.
void escreveXls(const Planilha& p, const QString& arquivo) {
    QByteArray b;
    const auto u16 = [&b](quint16 v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    const auto registro = [&](quint16 tipo, const QByteArray& dados) {
        u16(tipo);
        u16(quint16(dados.size()));
        b.append(dados);
    };
    const auto celula = [](quint16 linha, quint16 coluna) {
        QByteArray d;
        d.append(char(linha & 0xFF))
            .append(char(linha >> 8))
            .append(char(coluna & 0xFF))
            .append(char(coluna >> 8));
        d.append('\0').append('\0').append('\0');  // cell attributes
        return d;
    };
    const auto texto = [&](quint16 linha, quint16 coluna, const QString& s) {
        QByteArray t = s.toLatin1().left(255);
        QByteArray d = celula(linha, coluna);
        d.append(char(t.size()));
        d.append(t);
        registro(0x0004, d);
    };
    registro(0x0009, QByteArray("\x02\x00\x10\x00", 4));  // BOF: BIFF2 worksheet
    for (int c = 0; c < p.titulos.size(); ++c) texto(0, quint16(c), p.titulos[c]);
    for (size_t l = 0; l < p.linhas.size(); ++l)
        for (size_t c = 0; c < p.linhas[l].size(); ++c) {
            const QVariant& v = p.linhas[l][c];
            if (v.typeId() == QMetaType::Double) {
                QByteArray d = celula(quint16(l + 1), quint16(c));
                const double n = v.toDouble();
                d.append(reinterpret_cast<const char*>(&n), 8);
                registro(0x0003, d);
            } else {
                texto(quint16(l + 1), quint16(c), v.toString());
            }
        }
    registro(0x000A, QByteArray());  // EOF
    // Replaces the target only once complete, as the .xlsx export does.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
}

}  // namespace

void ExportaGridArquivo(ui::Control& grid, const QString& arquivo) {
    const QString extensao = QStringLiteral(".") + QFileInfo(arquivo).suffix().toUpper();
    if (extensao == QLatin1String(".XLS"))
        escreveXls(lePlanilha(grid), arquivo);
    else if (extensao == QLatin1String(".XLSX"))
        escreveXlsx(lePlanilha(grid), arquivo);
    else
        throw rtl::Exception(QStringLiteral("Extensão de arquivo não suportada!"));
}

void ExportaGridExcel(ui::Control& grid) {
    ui::SaveDialog dialogo(nullptr);
    dialogo.Title = QStringLiteral("Exportar dados do grid");
    dialogo.Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    if (!dialogo.Execute()) return;
    const QString arquivo = dialogo.FileName;
    if (QFileInfo::exists(arquivo) &&
        ui::MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    ExportaGridArquivo(grid, arquivo);
    ui::MessageDlg(QStringLiteral("Exportação do grid concluída."), ui::mtInformation, {ui::mbOK});
}
