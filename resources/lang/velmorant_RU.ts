<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Velmorant</name>
    <message>
        <source>:brelk_product:</source>
        <translation>Продукт Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Отправлять сообщения клавишей Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Соединение отклонено или время ожидания истекло. Проверьте подключение к интернету и повторите попытку</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Создание единого файла</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Распаковка</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Расшифровать</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>Не удаётся расшифровать файл. Содержимое нечитаемо или ДНК неверна</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Расшифровка</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Зашифровать</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Частые вопросы</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Построение дерева папок</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>О Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Расшифровать файлы</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Зашифровать файлы и папки</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Добавление файлов на виртуальный диск ...</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Недопустимое имя файла.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Смена языка</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Выбор языка</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Я</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Не удалось сохранить файл в этой папке.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Выбор папки</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Не удалось отправить файл.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Извлечь из картинки</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Спрятать в картинке</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Стеганография</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Проверьте подключение, чтобы выполнить эту операцию.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Виртуальные диски</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>хочет добавить вас в друзья.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant попытается запуститься. Но для наилучшего результата </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>нужно разрешение не меньше 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Разрешение вашего экрана слишком мало для Velmorant.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Печатает ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Да</translation>
    </message>
</context>
</TS>
