<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Все поддерживаемые форматы изображений</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Назад</translation>
    </message>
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
        <source>:contacts:</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Создать DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Не удалось создать файл DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Создать один файл</translation>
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
        <source>:decrypting:</source>
        <translation>Расшифровка</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Зашифровать</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Владелец файла</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Чтобы сохранить зашифрованные файлы в другую папку, выберите её</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Неверный или неподдерживаемый формат файла</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>Выбранное изображение слишком мало для выбранного файла. Выберите изображение большего размера.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Извлечь</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Вы не указали имя извлекаемого файла.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Частые вопросы</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Место сохранения файлов</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Выберите, как будут сохранены итоговые файлы</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Ошибка чтения файла. Файл недействителен или повреждён.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Файл для скрытия</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Извлекаемый файл</translation>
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
        <source>:hide:</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>О Velmorant</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Упаковать весь выбор в один зашифрованный файл</translation>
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
        <source>:hint_keep_original_files:</source>
        <translation>Сохранить исходные файлы после операции</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Зашифрованный файл займёт место и имя оригинала</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Шифровать только для меня. Расшифровать файлы сможет только этот пользователь.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Шифровать независимой DNA. Вы можете сами передать DNA тем, кому хотите дать доступ к файлам.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Не удалось прочитать файл DNA. Нечитаемый формат или повреждённый файл</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Сохранять исходные файлы</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Сохранять структуру исходных папок</translation>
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
        <source>:look_for_dna:</source>
        <translation>Найти DNA</translation>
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
        <source>:no_file_error:</source>
        <translation>Не выбрано ни одного файла</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Эти элементы идут после упакованного файла и не были расшифрованы:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Открыть файлы</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Открыть папки</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Операция отменена</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Заменять оригиналы</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Этот параметр безвозвратно удалит файлы после шифрования. Используйте его осторожно.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Сохранять в той же папке</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Выбор папки</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Выбрать изображение</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Изображение:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Выбирать по отдельности</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Эти элементы не удалось прочитать, они пропущены:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Определённая папка</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>Независимая DNA</translation>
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
        <source>:stegano_oversize_file:</source>
        <translation>Выбранный файл больше, чем может вместить изображение. Наибольший размер файла:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>Выбранное изображение слишком мало для выбранного файла. Наименьший размер изображения:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Стеганография</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Стеганография выполнена</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Успешно расшифровано</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Шифрование выполнено</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Извлечение выполнено</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Произошла ошибка. Проверьте наличие нужных файлов и их DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Не удалось открыть файл DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA не выбрана</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Файл не выбран</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Папка не выбрана</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Изображение не выбрано</translation>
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
        <source>:warning_convert_image:</source>
        <translation>Для шифрования изображение должно быть в формате BMP. Поскольку выбран другой формат, мы преобразуем его за вас. Вы согласны?</translation>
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
