#pragma once
// An .xlsx workbook of the spreadsheet exports, written beside its target and moved over it once
// complete, so a failed export leaves the file that was there untouched.
//
//     LivroXlsx livro(caminho);
//     lxw_worksheet* folha = livro.Folha(QStringLiteral("Relatório"));
//     ...                                           // worksheet_write_* on folha
//     livro.Salva();                                // without it the workbook is dropped unsaved

#include <xlsxwriter.h>

#include <QString>

class LivroXlsx {
  public:
    explicit LivroXlsx(const QString& caminho);
    ~LivroXlsx();
    LivroXlsx(const LivroXlsx&) = delete;
    LivroXlsx& operator=(const LivroXlsx&) = delete;

    // A new sheet; an empty name gives the library's default one.
    lxw_worksheet* Folha(const QString& nome);
    // A cell format with a number mask ("dd/mm/yyyy").
    lxw_format* FormatoData(const char* mascara);
    // Closes the workbook and puts it in place of the target in one rename.
    void Salva();

  private:
    QString destino_;
    QString temporario_;
    lxw_workbook* wb_ = nullptr;
};

// Raises the library's text for a failed call.
void VerificaXlsx(lxw_error erro);
